/*
 * Paints the time gauge and writes the score over it, both on the same surface. lescore repaints
 * the gauge from etat.temps before drawing its text, which wipes the previous score.
 */
#include <string>

#include "toolkit/controls.h"
#include "unit1/form1.h"

namespace {
constexpr tk::TColor bordJauge = 0x008000;
constexpr tk::TColor bordRemplissage = 0x0000FF;
}  // namespace

// The fill rises from the bottom edge in proportion to the elapsed ticks, 100 being full.
void TForm1::gaugeProgress(int t) {
    const int W = gauge.width();
    const int H = gauge.height();
    gauge.setBrushStyle(tk::BrushStyle::Solid);
    gauge.setBrushColor(etat.couleurJauge);
    gauge.setPenColor(bordJauge);
    gauge.setPenWidth(3);
    gauge.rectangle(0, 0, W, H);

    gauge.setBrushColor(tk::clLime);
    gauge.setPenColor(bordRemplissage);
    gauge.setPenWidth(1);
    // Multiplying before dividing keeps the fraction: with H = 200 and t = 25 the top is 202 - 50
    // = 152.
    gauge.rectangle(2, H + 2 - (H * t) / 100, W - 2, H - 2);
}

void TForm1::lescore(int s) {
    const std::string texte = std::to_string(s);
    gauge.setFontName("Arial");
    gauge.setFontSize(48);
    gauge.setFontBold(true);
    // The text is measured after the font is set, since its size decides the centring.
    const int w = gauge.textWidth(texte);
    const int h = gauge.textHeight(texte);
    gaugeProgress(etat.temps);
    // Set after gaugeProgress, which leaves the brush solid.
    gauge.setBrushStyle(tk::BrushStyle::Clear);
    gauge.setFontColor(tk::clBlack);
    gauge.textOut((gauge.width() - w) / 2, (gauge.height() - h) / 2, texte);
}
