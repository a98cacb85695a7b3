#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "progression/lecture.h"

namespace suivi {

class VueCourbe : public QWidget {
public:
    explicit VueCourbe(QWidget* parent = nullptr);

    // `vide`: what the chart says when there is no series to draw.
    void montrer(std::vector<progression::Resultat> resultats, const QString& vide);
    // No pupil to show: the message takes the chart's place.
    void effacer(const QString& message);
    const std::vector<progression::Resultat>& resultats() const { return resultats_; }
    // What the chart says in place of a pupil's history; empty when it shows one.
    const QString& message() const { return message_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<progression::Resultat> resultats_;
    QString message_;
    QString vide_;
};

}  // namespace suivi
