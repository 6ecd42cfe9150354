/*
 * Defines the shared variables of the core with the values they hold before a loader fills them.
 * The rest of the program reads and writes them directly. Two resets divide the work:
 * ResetGlobaliCore restores these starting values and calls ResetAvvisi, but leaves the station's
 * folders alone, which only ResetPercorsiStazione empties. A starting value changed at its
 * definition must be changed in the reset as well.
 */
#include "core/GlobaliCore.h"

#include "core/VistaPrincipale.h"

namespace core {

QString PathBase;
QString PathDati;

void ResetPercorsiStazione() {
    PathBase.clear();
    PathDati.clear();
}

std::array<int, NumParametri + 1> Parametri{};
RecordFiltriEventi FiltriEventi;

int OpzioneStampa1 = 0;
int OpzioneStampa2 = 0;
int OpzioneStampa3 = 0;
QString OpzioneStampa4;
std::array<int, 5> ColonneStampa{};
std::array<int, 4> PosColonneStampa{};

std::array<QString, NumSuoni + 1> DescrSuono;
std::array<QString, NumSuoni + 1> FileSuono;
std::array<int, NumSuoni + 1> TipoSuono{};

std::uint8_t CaratterePartenza = 254;
std::uint8_t CarattereFine = 255;
bool FramingEsadecimale = false;

RecordGeometria GeometriaPrincipale;
int LayoutPeriferiche = 0;
bool AttesaLogin = false;
bool LoginConfermato = false;

void ResetGlobaliCore() {
    Parametri.fill(0);
    FiltriEventi = RecordFiltriEventi{};
    OpzioneStampa1 = OpzioneStampa2 = OpzioneStampa3 = 0;
    OpzioneStampa4.clear();
    ColonneStampa.fill(0);
    PosColonneStampa.fill(0);
    DescrSuono.fill(QString());
    FileSuono.fill(QString());
    TipoSuono.fill(0);
    // The delimiters and the framing flag go back together, since the flag tells which pair is in
    // use.
    CaratterePartenza = 254;
    CarattereFine = 255;
    FramingEsadecimale = false;
    GeometriaPrincipale = RecordGeometria{};
    LayoutPeriferiche = 0;
    AttesaLogin = false;
    LoginConfermato = false;
    ResetAvvisi();
}

} // namespace core
