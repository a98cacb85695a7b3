#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStringList>
#include <ostream>
#include <string>

#include "dossier.h"
#include "suivi/lecture/surveillance.h"

namespace {

// The half-second look plus the gathering of a burst make 650 ms at most; the margin is for
// a loaded machine.
constexpr int attenteMs = 2000;

struct Ecriture {
    const char* nom;
    bool (*faire)(const DossierEleves&);
};

// The test's name in ctest carries the printed case: its name, not its bytes, which move with
// every run.
void PrintTo(const Ecriture& e, std::ostream* sortie) {
    *sortie << e.nom;
}

class SansNotifications : public testing::TestWithParam<Ecriture> {};

// On a network share the system tells nothing of another computer's writes: the periodic look
// alone must see each way the folder changes.
TEST_P(SansNotifications, aChangeWrittenElsewhereIsSeenWithinASecond) {
    DossierEleves dossier;
    ASSERT_TRUE(dossier.ecrire("Lucas", texteEleve("1")));
    suivi::Surveillance surveillance(nullptr, suivi::Surveillance::Notifications::Aucune);
    surveillance.suivre(dossier.chemin(), {QByteArray("Lucas")});
    QSignalSpy changements(&surveillance, &suivi::Surveillance::changement);

    ASSERT_TRUE(GetParam().faire(dossier));

    EXPECT_TRUE(changements.wait(attenteMs));
}

INSTANTIATE_TEST_SUITE_P(
    Ecritures, SansNotifications,
    testing::Values(
        Ecriture{"renamedOver",
                 [](const DossierEleves& d) {
                     return d.reecrireCommeLeJeu(
                         "Lucas",
                         texteEleve("2", {progression::ligneResultat("16/12/2026", 1, 0, 5, 10)}));
                 }},
        Ecriture{"newPupil",
                 [](const DossierEleves& d) { return d.ecrire("Zoe", texteEleve("1")); }},
        Ecriture{
            "writtenInPlace",
            [](const DossierEleves& d) { return d.ecrire("Lucas", "Ton niveau :\r\n3\r\n"); }}),
    [](const testing::TestParamInfo<Ecriture>& info) { return std::string(info.param.nom); });

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
