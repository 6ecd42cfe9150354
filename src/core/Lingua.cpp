// Language choice, the help page of the language and the reception layouts; the
// parts that touch windows are in LinguaFinestre.cpp.
#include "core/Lingua.h"
#include "core/VistaPrincipale.h"

#include "core/GlobaliCore.h"
#include "core/Scala.h"
#include "core/Utilita.h"
#include "platform/LanguageTexts.h"

#include <QFileInfo>
#include <QLocale>
#include <QtMath>

namespace core {

namespace {

// All zero until ScalaFinestre records the window, so a layout computed earlier has empty frames.
DesignRicezione design;
bool designRegistrato = false;
VistaRicezione* ricezione = nullptr;
ServiziLingua serviziPredefiniti;
ServiziLingua* correnti = &serviziPredefiniti;

double x(double v) {
    return ScalaLarghezza(static_cast<float>(v));
}
double y(double v) {
    return ScalaAltezza(static_cast<float>(v));
}

// The integer division of the layouts: both sides rounded to whole numbers first.
double DivisioneIntera(double a, int b) {
    // qRound64 yields a whole number, so dividing by b drops the remainder: 10006 / 5 gives 2001,
    // not 2001.2.
    return static_cast<double>(qRound64(a) / b);
}

// Each list fills its frame with the margins ListaEventi has in its own frame.
Rettangolo ListaNelFrame(const Rettangolo& frame, const DesignRicezione& d) {
    // The side margin also serves at the bottom, while the top has its own. In a 600 x 400 frame
    // with a scaled margin of 10 and top of 30, the list is 580 wide and 360 high.
    const double margine = x(d.ListaEventiLeft);
    const double alto = y(d.ListaEventiTop);
    return {margine, alto, frame.Width - 2 * margine, frame.Height - alto - margine};
}

void RiempiListe(LayoutRicezione& l, const DesignRicezione& d) {
    // The camera frame is a copy of the panel frame, so both frames in l must be set before this
    // call, and the copy must come before the camera list is computed from it.
    l.FrmListaTelecamere = l.frmperiferiche;
    l.ListaEventi = ListaNelFrame(l.FrmEventi, d);
    l.ListaPeriferiche = ListaNelFrame(l.frmperiferiche, d);
    l.ListaTelecamere = ListaNelFrame(l.FrmListaTelecamere, d);
}

void ApplicaLayout(const LayoutRicezione& l) {
    if (ricezione) ricezione->ApplicaLayout(l);
}

void CambiaLayoutPeriferiche(bool on) {
    // Compares only zero against non-zero, so showing the current layout again stores nothing; the
    // services are called on a real change alone.
    if ((core::LayoutPeriferiche != 0) == on) return;
    core::LayoutPeriferiche = on ? 1 : 0;
    correnti->SalvaLayoutRicezione();
}

} // namespace

int TestoVoceLingua(int k) {
    if (k >= 1 && k <= 8) return k;
    if (k == 9) return 18;
    if (k == 10) return 19;
    return 0;
}

bool SelezionaLinguaMenu(int k) {
    // When the language is refused, locale and windows stay as they were. Otherwise the locale
    // changes first, so that dates formatted during the refresh already follow the new language.
    if (!platform::TestiLingua::Istanza().SelezionaLingua(k)) return false;
    ApplicaLocaleLingua();
    RefreshVersione();
    return true;
}

void ApplicaLocaleLingua() {
    QLocale::setDefault(platform::TestiLingua::Istanza().Locale());
}

void RefreshVersione() {
    if (VistaPrincipale* vista = vistaPrincipale()) vista->RefreshVersione();
}

QString FileHelp() {
    const auto pagina = [](int n) { return core::PathBase + QStringLiteral("corvel%1.html").arg(n); };
    const int lingua = platform::TestiLingua::Istanza().LinguaCorrente();
    if (lingua >= 1 && QFileInfo::exists(pagina(lingua))) return pagina(lingua);
    if (QFileInfo::exists(pagina(1))) return pagina(1);
    return {};
}

LayoutRicezione CalcolaLayoutRicezioneEventi(const DesignRicezione& d) {
    LayoutRicezione l;
    l.FrmEventi = {x(d.FrmEventi.Left), y(d.FrmEventi.Top), x(d.FrmEventi.Width), y(d.FrmEventi.Height)};
    // Takes the top of the events frame instead of its own drawn top, which keeps the two frames
    // level.
    l.frmperiferiche = {x(d.frmperiferiche.Left), l.FrmEventi.Top, x(d.frmperiferiche.Width),
                        y(d.frmperiferiche.Height)};
    RiempiListe(l, d);
    return l;
}

LayoutRicezione CalcolaLayoutRicezionePeriferiche(const DesignRicezione& d) {
    const Rettangolo& e = d.FrmEventi;
    const Rettangolo& p = d.frmperiferiche;
    LayoutRicezione l;
    // The gaps below are drawn twips too, so they scale with the window.
    l.frmperiferiche.Left = x(p.Left);
    l.frmperiferiche.Width = x(e.Left + e.Width - p.Left);
    l.frmperiferiche.Top = y(p.Top);
    // The panels get two fifths of the drawn height and the events three, each giving up y(50) for
    // the gap of y(100) between them. With a drawn height of 5000 and a window 1080 pixels high,
    // the panels get 295 - 7 = 288, the gap 14 and the events 442 - 7 = 435: together 737, the
    // scaled drawn height.
    l.frmperiferiche.Height = y(DivisioneIntera(2 * p.Height, 5)) - y(50);
    l.FrmEventi.Left = l.frmperiferiche.Left;
    l.FrmEventi.Width = l.frmperiferiche.Width;
    l.FrmEventi.Top = l.frmperiferiche.Top + l.frmperiferiche.Height + y(100);
    l.FrmEventi.Height = y(DivisioneIntera(3 * p.Height, 5)) - y(50);
    RiempiListe(l, d);
    return l;
}

VistaRicezione* vistaRicezione() {
    return ricezione;
}

void ImpostaVistaRicezione(VistaRicezione* v) {
    ricezione = v;
    // The old rectangles stay in design until the next ScalaFinestre reads the new window, so that
    // call has to come before a layout is chosen. The view is not owned and must be replaced here
    // before it is destroyed.
    designRegistrato = false;
}

ServiziLingua& serviziLingua() {
    return *correnti;
}

void ImpostaServiziLingua(ServiziLingua* s) {
    correnti = s ? s : &serviziPredefiniti;
}

void ServiziLingua::SalvaLayoutRicezione() {}

void ScalaFinestre() {
    try {
        if (ricezione) ricezione->ScalaControlli();
        // Recorded once: a second call must not take the scaled frames for the design.
        if (!designRegistrato && ricezione) {
            design = ricezione->LeggiDesign();
            designRegistrato = true;
        }
        // The choice follows the stored value, so CambiaLayoutPeriferiche finds nothing to change
        // and the start-up does not save the layout again.
        if (core::LayoutPeriferiche != 0)
            LayoutRicezionePeriferiche();
        else
            LayoutRicezioneEventi();
    } catch (...) {
        // An exception from the view ends here as a log line, and the caller goes on without the
        // layout being completed.
        LogErrore(0, QStringLiteral("ScalaFinestre"));
    }
}

void LayoutRicezioneEventi() {
    CambiaLayoutPeriferiche(false);
    ApplicaLayout(CalcolaLayoutRicezioneEventi(design));
}

void LayoutRicezionePeriferiche() {
    CambiaLayoutPeriferiche(true);
    ApplicaLayout(CalcolaLayoutRicezionePeriferiche(design));
}

void ResetLingua() {
    design = {};
    designRegistrato = false;
    ricezione = nullptr;
    correnti = &serviziPredefiniti;
    QLocale::setDefault(QLocale::system());
}

} // namespace core
