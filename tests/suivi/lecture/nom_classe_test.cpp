/*
 * Checks the name a class gets from its folder's path, and the names that replace it once kept in
 * a QSettings file. NomsDesClasses falls back on the default name when it holds none for a folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <ostream>

#include "suivi/lecture/nom_classe.h"

namespace {

struct CasNom {
    const char* dossier;
    const char* nom;
};

void PrintTo(const CasNom& c, std::ostream* sortie) {
    *sortie << c.dossier;
}

// The game names every pupil folder Eleves/BoulesKOVA1: the folder above names the class.
const CasNom casNoms[] = {
    {"/srv/boulier/CP-A/Eleves/BoulesKOVA1", "CP-A"},
    {"/srv/boulier/CP-A/Eleves/BoulesKOVA1/", "CP-A"},
    {"/srv/boulier/CP-A/./Eleves/../Eleves/BoulesKOVA1", "CP-A"},
    {"/home/prof/.local/share/boulier/Eleves/BoulesKOVA1", "Ma classe"},
    {"/srv/boulier/Eleves/BoulesKOVA1", "Ma classe"},
    {"/media/clé/BoulesKOVA1", "clé"},
    {"/Eleves/BoulesKOVA1", "Ma classe"},
    {"/srv/classes/CE1 bleu", "CE1 bleu"},
    {"/", "Ma classe"},
};

class NomParDefaut : public testing::TestWithParam<CasNom> {};

// A slash at the end, or ./ and ../ inside the path, must not change the name. Where the folders
// left over tell nothing of a class, as in /srv/boulier or at the root, "Ma classe" is expected.
TEST_P(NomParDefaut, isTheFolderAboveTheGamesOwnNeverBoulesKOVA1) {
    EXPECT_EQ(suivi::nomClasseParDefaut(QString::fromUtf8(GetParam().dossier)).toStdString(),
              GetParam().nom);
}

INSTANTIATE_TEST_SUITE_P(Cas, NomParDefaut, testing::ValuesIn(casNoms));

// Each folder keeps the name given to it, in the settings only; an empty name gives the
// folder's own back.
TEST(NomsDesClasses, areKeptPerFolderInTheViewsSettings) {
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("boulier-suivi.conf"));
    const QString cpA = QStringLiteral("/srv/boulier/CP-A/Eleves/BoulesKOVA1");
    const QString ce1 = QStringLiteral("/srv/classes/CE1");
    {
        // The block ends the first QSettings, which writes its changes to the file; the names read
        // below thus come from the disk.
        QSettings reglages(fichier, QSettings::IniFormat);
        suivi::NomsDesClasses noms(&reglages);
        // Outer spaces go and inner runs shrink to one: this is read back as "Les dauphins".
        noms.renommer(cpA, QStringLiteral("  Les  dauphins "));
        noms.renommer(ce1, QStringLiteral("CE1 de Mme Roux"));
    }
    QSettings reglages(fichier, QSettings::IniFormat);
    suivi::NomsDesClasses noms(&reglages);
    // The slash at the end must lead to the same entry as the path without it.
    EXPECT_EQ(noms.nom(cpA + QStringLiteral("/")), QStringLiteral("Les dauphins"));
    EXPECT_EQ(noms.nom(ce1), QStringLiteral("CE1 de Mme Roux"));
    EXPECT_EQ(noms.nom(QStringLiteral("/srv/classes/CE2")), QStringLiteral("CE2"));
    noms.renommer(cpA, QString());
    EXPECT_EQ(noms.nom(cpA), QStringLiteral("CP-A"));
    EXPECT_EQ(noms.nom(ce1), QStringLiteral("CE1 de Mme Roux"));
    // Without settings there is nowhere to keep names, and the default one is still given.
    EXPECT_EQ(suivi::NomsDesClasses(nullptr).nom(cpA), QStringLiteral("CP-A"));
}

}  // namespace
