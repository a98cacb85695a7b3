/*
 * Runs fichier::ecrire on real files in throwaway folders and checks what it replaces, writes into
 * or refuses. The tests go through echecDe, which turns the outcome into a value to compare, then
 * look at the bytes, type, mode and folder listing left behind. The reading ends of the pipe and
 * the socket run in threads beside the export. Failures that a disk does not give on demand come
 * from entries swapped in the table that fichier::systeme() returns, and the permission case runs
 * in a child process.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "child_process.h"
#include "fichiers/files.h"
#include "scratch_folder.h"
#include "system_calls_restored.h"

namespace {

namespace fs = std::filesystem;
using fichier::Cible;
using Cause = fichier::EchecEcriture::Cause;
using namespace std::chrono_literals;

const std::string tableau = "Élève;Niveau\nZoé;4\n";

void ecrireOctets(const fs::path& chemin, const std::string& octets) {
    std::ofstream(chemin, std::ios::binary) << octets;
}

// lstat describes a link itself, not its target, which the S_ISLNK checks depend on. When the call
// fails the structure stays zeroed, so no S_IS test passes.
struct stat etatDe(const fs::path& chemin) {
    struct stat etat {};
    ::lstat(chemin.c_str(), &etat);
    return etat;
}

// Names starting with a dot are listed too, so a hidden temporary left behind would show up.
// Sorting makes two listings comparable.
std::vector<std::string> entreesDe(const fs::path& dossier) {
    std::vector<std::string> noms;
    for (const auto& entree : fs::directory_iterator(dossier)) {
        noms.push_back(entree.path().filename().string());
    }
    std::sort(noms.begin(), noms.end());
    return noms;
}

// What an export stopped at, or nothing when it went through.
std::optional<std::pair<Cause, int>> echecDe(const fs::path& chemin, Cible cible = Cible::Export) {
    try {
        fichier::ecrire(chemin, tableau, cible);
        return std::nullopt;
    } catch (const fichier::EchecEcriture& echec) {
        // Only EchecEcriture is turned into a value; another exception leaves this function and
        // fails the test.
        return std::pair{echec.cause(), echec.raison()};
    }
}

// Everything a reader of `chemin` gets until the writer closes it, read in a thread: opening a
// pipe waits for the writer.
std::future<std::string> lecteur(const fs::path& chemin) {
    // The path is captured by copy because the thread may outlive the caller's argument. Without
    // launch::async the read could be deferred until get(), and an export waiting for a reader
    // would never go on.
    return std::async(std::launch::async, [chemin] {
        std::ifstream entree(chemin, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(entree), {});
    });
}

TEST(Export, aFileThereIsReplacedWholeWithItsModeAndNothingIsLeftBeside) {
    DossierJetable dossier;
    const fs::path csv = dossier.chemin() / "classe.csv";
    // Longer than the new table, so writing over it without truncating would leave a tail that the
    // comparison of contents catches.
    ecrireOctets(csv, "l'ancien tableau, plus long que le nouveau\n");
    // chmod, unlike the mode given at creation, is not cut down by the umask, so the starting mode
    // is exactly 0640.
    ASSERT_EQ(::chmod(csv.c_str(), 0640), 0);
    const ino_t ancien = etatDe(csv).st_ino;

    EXPECT_EQ(echecDe(csv), std::nullopt);

    EXPECT_EQ(contenuFichier(csv), tableau);
    EXPECT_EQ(etatDe(csv).st_mode & 07777, 0640u);
    // A new file renamed over the old one: a reader of the old one never sees half of each.
    EXPECT_NE(etatDe(csv).st_ino, ancien);
    EXPECT_EQ(entreesDe(dossier.chemin()), std::vector<std::string>{"classe.csv"});
}

// A link to a file is written through and stays a link, as exports always did; a link that
// leads nowhere is replaced by the export.
TEST(Export, aLinkToAFileIsWrittenThroughAndALinkToNothingIsReplaced) {
    DossierJetable dossier;
    const fs::path ailleurs = dossier.chemin() / "ailleurs.csv";
    ecrireOctets(ailleurs, "ancien");
    const fs::path lien = dossier.chemin() / "lien.csv";
    // A relative target is resolved from the link's own folder, so both links point inside the
    // scratch folder whatever the working directory.
    fs::create_symlink("ailleurs.csv", lien);
    const fs::path casse = dossier.chemin() / "casse.csv";
    fs::create_symlink("personne.csv", casse);

    EXPECT_EQ(echecDe(lien), std::nullopt);
    EXPECT_EQ(echecDe(casse), std::nullopt);

    EXPECT_TRUE(S_ISLNK(etatDe(lien).st_mode));
    EXPECT_EQ(fs::read_symlink(lien), "ailleurs.csv");
    EXPECT_EQ(contenuFichier(ailleurs), tableau);
    EXPECT_TRUE(S_ISREG(etatDe(casse).st_mode));
    EXPECT_EQ(contenuFichier(casse), tableau);
    EXPECT_FALSE(fs::exists(dossier.chemin() / "personne.csv"));
}

TEST(Export, aPipeAndASocketAreWrittenIntoAndStayWhatTheyWere) {
    DossierJetable dossier;
    const fs::path tube = dossier.chemin() / "tube";
    ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
    // Started before the export, since each end of a pipe waits for the other to open.
    std::future<std::string> dansLeTube = lecteur(tube);
    EXPECT_EQ(echecDe(tube), std::nullopt);
    // The reader is ready only after end of file, so this also checks that the export closed its
    // end.
    ASSERT_EQ(dansLeTube.wait_for(30s), std::future_status::ready);
    EXPECT_EQ(dansLeTube.get(), tableau);
    EXPECT_TRUE(S_ISFIFO(etatDe(tube).st_mode));

    const fs::path socket = dossier.chemin() / "socket";
    const int ecoute = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(ecoute, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    // Strictly less, to keep room for the final NUL: memcpy leaves it out and the zeroed structure
    // supplies it.
    ASSERT_LT(socket.native().size(), sizeof adresse.sun_path);
    std::memcpy(adresse.sun_path, socket.c_str(), socket.native().size());
    ASSERT_EQ(::bind(ecoute, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse), 0);
    // Once the socket listens, a connection is queued even if the thread has not reached accept
    // yet.
    ASSERT_EQ(::listen(ecoute, 1), 0);
    std::future<std::string> dansLaSocket = std::async(std::launch::async, [ecoute] {
        const int d = ::accept(ecoute, nullptr, nullptr);
        std::string recu;
        char octets[256];
        // A failed accept gives a negative d, which skips the read and returns an empty string;
        // otherwise the loop runs until the writer closes.
        for (ssize_t n; d >= 0 && (n = ::read(d, octets, sizeof octets)) > 0;) {
            recu.append(octets, static_cast<std::size_t>(n));
        }
        ::close(d);
        return recu;
    });
    EXPECT_EQ(echecDe(socket), std::nullopt);
    ASSERT_EQ(dansLaSocket.wait_for(30s), std::future_status::ready);
    EXPECT_EQ(dansLaSocket.get(), tableau);
    EXPECT_TRUE(S_ISSOCK(etatDe(socket).st_mode));
    ::close(ecoute);
}

// The system's own, which only root could replace, through a link: both left as they were.
TEST(Export, aLinkToACharacterDeviceIsWrittenIntoAndNeitherIsReplaced) {
    DossierJetable dossier;
    const fs::path lien = dossier.chemin() / "vers-null";
    fs::create_symlink("/dev/null", lien);

    EXPECT_EQ(echecDe(lien), std::nullopt);

    EXPECT_TRUE(S_ISLNK(etatDe(lien).st_mode));
    EXPECT_TRUE(S_ISCHR(etatDe("/dev/null").st_mode));
    EXPECT_EQ(entreesDe(dossier.chemin()), std::vector<std::string>{"vers-null"});
}

TEST(Export, aFolderOrADiskIsRefusedAndLeftAsItWas) {
    DossierJetable dossier;
    const fs::path sousDossier = dossier.chemin() / "classe.csv";
    fs::create_directory(sousDossier);
    ecrireOctets(sousDossier / "dedans", "à garder");
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(echecDe(sousDossier), (std::pair{Cause::Dossier, EISDIR}));
    EXPECT_EQ(contenuFichier(sousDossier / "dedans"), "à garder");

    const fs::path disque = dossier.chemin() / "disque";
    // Making a block device needs privileges, so an ordinary user skips the rest; the folder half
    // has been checked by then.
    if (::mknod(disque.c_str(), S_IFBLK | 0600, makedev(7, 250)) != 0) {
        GTEST_SKIP() << "no disk can be made here (root only): " << std::strerror(errno);
    }
    // The refusal is expected to carry 0 rather than an errno value.
    EXPECT_EQ(echecDe(disque), (std::pair{Cause::Disque, 0}));
    EXPECT_TRUE(S_ISBLK(etatDe(disque).st_mode));
}

// What stopped a write, for the caller's words; the old file stays and no temporary is left.
struct Panne {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* nom;
    // Null asks the test to make up a name that is too long.
    const char* fichier;  // below the test's folder
    // Null when the path alone is enough to make the write fail.
    void (*casser)(fichier::Systeme&);
    Cause cause;
    int raison;
};

// GoogleTest finds this by overload and prints the name instead of the raw bytes of the structure.
void PrintTo(const Panne& panne, std::ostream* sortie) {
    *sortie << panne.nom;
}

const Panne pannes[] = {
    {"aFolderThatIsNotThere", "absent/classe.csv", nullptr, Cause::CreationRefusee, ENOENT},
    {"aNameTooLongForTheSystem", nullptr, nullptr, Cause::CreationRefusee, ENAMETOOLONG},
    {"aFullDisk", "classe.csv",
     [](fichier::Systeme& s) {
         // Each replacement sets errno before returning -1, as the real call does, because the
         // test expects that number back as raison().
         s.ecrire = [](int, const void*, std::size_t) -> ssize_t {
             errno = ENOSPC;
             return -1;
         };
     },
     Cause::EcritureInterrompue, ENOSPC},
    {"aSyncThatFails", "classe.csv",
     [](fichier::Systeme& s) {
         s.synchroniser = [](int) {
             errno = EIO;
             return -1;
         };
     },
     Cause::EcritureInterrompue, EIO},
    {"aRenameThatFails", "classe.csv",
     [](fichier::Systeme& s) {
         s.renommer = [](const char*, const char*) {
             errno = EROFS;
             return -1;
         };
     },
     Cause::EcritureInterrompue, EROFS},
};

class EcritureEnPanne : public ::testing::TestWithParam<Panne> {};

TEST_P(EcritureEnPanne, leavesTheOldFileAndSaysWhatStoppedIt) {
    const Panne& p = GetParam();
    DossierJetable dossier;
    // 300 letters and ".csv" make 304 bytes, above the 255 that usual Linux file systems allow for
    // one name.
    const fs::path chemin =
        dossier.chemin() /
        (p.fichier != nullptr ? std::string(p.fichier) : std::string(300, 'l') + ".csv");
    std::error_code erreur;
    // In the absent folder and under the overlong name this creates nothing, so the listing taken
    // next is empty and must stay so.
    ecrireOctets(chemin, "ancien");
    const std::vector<std::string> avant = entreesDe(dossier.chemin());
    // Both targets must fail alike. The second pass starts from the folder the first one left,
    // which the checks below require to be unchanged.
    for (const Cible cible : {Cible::Export, Cible::FichierEleve}) {
        SCOPED_TRACE(cible == Cible::Export ? "export" : "pupil's file");
        {
            // Declared before casser alters the shared table, and destroyed at the end of the
            // block, before the folder is examined.
            SystemeRetabli retabli;
            if (p.casser != nullptr) {
                p.casser(fichier::systeme());
            }
            EXPECT_EQ(echecDe(chemin, cible), (std::pair{p.cause, p.raison}));
        }
        EXPECT_EQ(entreesDe(dossier.chemin()), avant);
        // The overload with an error code returns false for the overlong name, where the plain one
        // would throw.
        if (fs::exists(chemin, erreur)) {
            EXPECT_EQ(contenuFichier(chemin), "ancien");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pannes, EcritureEnPanne, ::testing::ValuesIn(pannes),
                         [](const auto& info) { return std::string(info.param.nom); });

// A pupil's file that its user may not write is never replaced; an export is, as exports
// always were, where its folder lets the user. Run as nobody, since root may write any file.
TEST(Export, aFileItsUserMayNotWriteIsReplacedOnlyAsAnExport) {
    DossierJetable dossier;
    // Replacing a file takes write permission on its folder, not on the file, so nobody must be
    // able to write here.
    ASSERT_EQ(::chmod(dossier.chemin().c_str(), 0777), 0);
    const fs::path eleve = dossier.chemin() / "Zoé";
    const fs::path csv = dossier.chemin() / "classe.csv";
    for (const fs::path& chemin : {eleve, csv}) {
        ecrireOctets(chemin, "ancien");
        ASSERT_EQ(::chmod(chemin.c_str(), 0444), 0);
    }

    // A failed EXPECT in the child would be recorded only in the child's memory, so the outcome
    // travels as text and the parent judges it.
    const FinEnfant fin = dansUnEnfant([&](std::string& rapport) {
        if (!devenirPersonne()) {
            // The child still exits with 0 here; the comparison of the report fails and shows this
            // message.
            rapport = "root could not become nobody";
            return;
        }
        // An empty optional never equals a pair, so a write that went through counts as not
        // refused, as does one stopped for another reason.
        const bool eleveRefuse =
            echecDe(eleve, Cible::FichierEleve) == std::pair{Cause::CreationRefusee, EACCES};
        const bool exportEcrit = echecDe(csv, Cible::Export) == std::nullopt;
        rapport = std::string(eleveRefuse ? "pupil refused" : "pupil written") +
                  (exportEcrit ? ", export written" : ", export refused");
    });

    ASSERT_TRUE(fin.termine);
    EXPECT_EQ(fin.code, 0);
    EXPECT_EQ(fin.sortie, "pupil refused, export written");
    EXPECT_EQ(contenuFichier(eleve), "ancien");
    EXPECT_EQ(contenuFichier(csv), tableau);
    // The replacement takes over the read-only mode of the file it replaced.
    EXPECT_EQ(etatDe(csv).st_mode & 07777, 0444u);
}

}  // namespace
