#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "scratch_folder.h"
#include "toolkit/controls.h"
#include "toolkit/recording/recording.h"
#include "unit1/form1.h"
#include "unit1/form1_layout.h"

// The main window created on the recording toolkit in a fresh working directory, shown.
class FenetrePrincipale : public ::testing::Test {
protected:
    void SetUp() override { creer(); }

    void creer() {
        fenetre = app.createForm(form1Layout());
        form1 = std::make_unique<TForm1>(*fenetre, app, dossier.chemin());
        form1->Form1.show();
    }

    DossierJetable dossier;
    tk::recording::RecordingApplication app;
    std::unique_ptr<tk::Form> fenetre;
    std::unique_ptr<TForm1> form1;
};

// The active pieces on show, left to right, "Q" for the five-bead block: "Q 6 7".
inline std::string piecesActives(TForm1& f) {
    std::ostringstream out;
    if (f.Quinte1.visible() && f.Quinte1.hint() == "5") {
        out << "Q ";
    }
    for (int j = 1; j <= 10; ++j) {
        const auto& bille = f.form.get<tk::Picture>("Image" + std::to_string(j));
        if (bille.visible() && bille.hint() == "1") {
            out << j << ' ';
        }
    }
    std::string s = out.str();
    if (!s.empty()) {
        s.pop_back();
    }
    return s;
}
