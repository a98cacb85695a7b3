#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "toolkit/controls.h"
#include "toolkit/recording/recording.h"
#include "unit1/form1.h"
#include "unit1/form1_layout.h"

// A temporary working directory, removed with everything in it.
class DossierTemporaire {
public:
    DossierTemporaire() {
        std::random_device alea;
        chemin_ = std::filesystem::temp_directory_path() /
                  ("boulier-test-" + std::to_string(alea()) + std::to_string(alea()));
        std::filesystem::create_directories(chemin_);
    }
    ~DossierTemporaire() {
        std::error_code ignore;
        std::filesystem::remove_all(chemin_, ignore);
    }
    DossierTemporaire(const DossierTemporaire&) = delete;
    DossierTemporaire& operator=(const DossierTemporaire&) = delete;

    const std::filesystem::path& chemin() const { return chemin_; }

private:
    std::filesystem::path chemin_;
};

// The main window created on the recording toolkit in a fresh working directory, shown.
class FenetrePrincipale : public ::testing::Test {
protected:
    void SetUp() override { creer(); }

    void creer() {
        fenetre = app.createForm(form1Layout());
        form1 = std::make_unique<TForm1>(*fenetre, app, dossier.chemin());
        form1->Form1.show();
    }

    DossierTemporaire dossier;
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
