/*
 * Finds the caption of the icon under the mouse and computes where its label goes.
 * CaptionEtichetta picks the source by mode: text numbers for state icons, the relay and camera
 * tables for the panels, the link names for the main window, and the replaceable object behind
 * correnti for map items. The placing functions only calculate pixels and change nothing.
 * UltimaEtichetta is one value for all windows; EtichettaDaPosizionare only reads it, so whoever
 * places a label has to store the icon's index there.
 */
#include "maps/EtichetteIcone.h"

#include "actuators/ServiziAttuatori.h"
#include "links/Links.h"
#include "platform/LanguageTexts.h"

namespace maps {

int UltimaEtichetta = -1;

namespace {

ServiziEtichette predefiniti;
ServiziEtichette* correnti = &predefiniti;

int CentroOrizzontale(int left, int lato, int larghezza) {
    return left + lato / 2 - larghezza / 2;
}

// Moves a label only when it would cross an edge. With width 80 in an area of 300, x = -5 becomes
// 7 and x = 250 becomes 300 - 10 - 80 = 210, while x = 3 stays 3.
int DentroMargini(int x, int larghezza, int larghezzaArea) {
    if (x < 0) return MargineSinistroEtichetta;
    if (x + larghezza > larghezzaArea) return larghezzaArea - MargineDestroEtichetta - larghezza;
    return x;
}

QString DescrizioneRelayPannello(int indice) {
    // Panel icons count from 1. The count and the list's size are separate values, so both are
    // checked before indexing.
    if (indice < 1 || indice > actuators::NumIconePannelloRelay ||
        indice >= int(actuators::IconePannelloRelay.size()))
        return QString();
    const auto& i = actuators::IconePannelloRelay[indice];
    const actuators::RecordRelay* r = actuators::RelayDi(i.Scheda, i.Numero);
    return r ? r->Descrizione.trimmed() : QString();
}

QString DescrizioneCanalePannello(int indice) {
    if (indice < 1 || indice > actuators::NumIconePannelloTelecamere ||
        indice >= int(actuators::IconePannelloTelecamere.size()))
        return QString();
    const auto& i = actuators::IconePannelloTelecamere[indice];
    const actuators::RecordVideoCamera* c = actuators::CanaleCamera(i.Scheda, i.Numero);
    return c ? c->Descrizione.trimmed() : QString();
}

} // namespace

int TestoIconaStato(int indice) {
    // Indexes 0 to 11 map by position, so icon 3 gives text 183; the sparse higher ones are in the
    // switch.
    static constexpr int testi[] = {184, 188, 186, 183, 187, 176, 190, 192, 427, 693, 610, 197};
    if (indice >= 0 && indice < int(std::size(testi))) return testi[indice];
    switch (indice) {
    case 13:
        return 428;
    case 14:
        return 655;
    case 17:
        return 574;
    case 22:
        return 429;
    default:
        return 0;
    }
}

QString CaptionEtichetta(int modo, int indice) {
    switch (modo) {
    case ModoIconeStato: {
        const int t = TestoIconaStato(indice);
        return t ? platform::TestiLingua::Istanza().Testo(t) : QStringLiteral("???");
    }
    case ModoPannelloRelay:
        return DescrizioneRelayPannello(indice);
    case ModoPannelloCamere:
        return DescrizioneCanalePannello(indice);
    case ModoEditorBmp:
    case ModoEditorDwg:
        return correnti->EtichettaItemMappaInModifica(indice);
    case ModoMappaBmp:
    case ModoMappaDwg:
    case ModoAnalogicoBmp:
    case ModoAnalogicoDwg:
        return correnti->EtichettaItemMappaAperta(indice);
    case ModoNodiLinks:
        return links::GetDescrNodoLinks(indice);
    case ModoFoglieLinks:
        return links::GetDescrFogliaLinks(correnti->NodoFoglieMostrate(), indice);
    default:
        return QString();
    }
}

bool ModoConFrame(int modo) {
    return modo == ModoEditorDwg || modo == ModoMappaBmp || modo == ModoMappaDwg ||
           modo == ModoAnalogicoBmp || modo == ModoAnalogicoDwg;
}

PosizioneEtichetta PosizionaEtichetta(int modo, int top, int left, int lato, int larghezza, int altezza,
                                      int larghezzaArea, int altezzaArea) {
    PosizioneEtichetta p;
    if (modo == ModoNodiLinks || modo == ModoFoglieLinks) {
        p.Top = top - altezza;
    } else {
        p.Top = top + lato;
        // Example: top 200, side 32, height 20, area height 240. Below would end at 252, so 232 -
        // 32 - 20 = 180 puts the label's bottom on the icon's top.
        if (p.Top + altezza > altezzaArea) p.Top = p.Top - lato - altezza;
    }
    p.Left = DentroMargini(CentroOrizzontale(left, lato, larghezza), larghezza, larghezzaArea);
    return p;
}

PosizioneEtichetta PosizionaFrameEtichetta(int top, int left, int lato, int larghezza, int altezza,
                                           int larghezzaArea, int altezzaArea) {
    PosizioneEtichetta p;
    p.Top = top - lato;
    if (p.Top <= 0) p.Top = top + lato;
    // Tested after either choice: a frame moved below the icon can pass the bottom and then goes
    // back above it.
    if (p.Top + altezza > altezzaArea) p.Top = p.Top - lato - altezza;
    p.Left = DentroMargini(CentroOrizzontale(left, lato, larghezza), larghezza, larghezzaArea);
    return p;
}

bool EtichettaDaPosizionare(int indice, bool visibile) {
    return indice != UltimaEtichetta || !visibile;
}

QString ServiziEtichette::EtichettaItemMappaAperta(int) {
    return QString();
}

QString ServiziEtichette::EtichettaItemMappaInModifica(int) {
    return QString();
}

int ServiziEtichette::NodoFoglieMostrate() {
    return 0;
}

ServiziEtichette& serviziEtichette() {
    return *correnti;
}

void ImpostaServiziEtichette(ServiziEtichette* s) {
    // Null selects the static default, so correnti always points to an object; an installed one
    // must outlive its use here.
    correnti = s ? s : &predefiniti;
}

void ResetEtichette() {
    UltimaEtichetta = -1;
    correnti = &predefiniti;
}

} // namespace maps
