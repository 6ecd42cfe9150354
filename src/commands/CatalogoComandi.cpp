#include "commands/CatalogoComandi.h"

#include "core/GlobaliCore.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "panels/ColonneDao.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/TipiPeriferica.h"

namespace commands {

QVector<RecordComando> CatalogoComandi{RecordComando{}};
int MaxIdComando = 0;

namespace {

// The delivered catalogue. How each row was chosen:
//
// - Numbering: cameras first, so that 3 and 4 are the two camera commands that take a parameter
//   (73 the preset, 74 the seconds of recorded video): the macro editor asks for a parameter for
//   those two numbers only. Then relays, the tape and shell commands (their item names the command
//   to run, RefComando is not read), the panel commands in the order of their action codes, and
//   the element commands.
// - Names (NumLang): a panel command is named by the caption of the command window button that
//   runs it (button 0 runs 1000 with text 247, ...); an element command by the state it brings
//   the element to (679 "Output on", 665 "Zone excluded", ...); 605, 728 and 729 already name
//   camera viewing, going to a preset and recorded video. Texts 201, 203, 204, 213, 214, 215 and
//   217 were added for what had no text.
// - Family flags: the families whose command window offers the button (Ruvex-family 1000-1006,
//   1033, 1034; Zentar 1000-1002 and 1091-1094; type 12 1000 and 1042; Tarvesco 1041, 1042, 1045;
//   Vendrasol 1093 and 1131), and for element commands the families whose element kind the
//   executor acts on (an exclusion of a sensor: Ruvex timed exclusion, Zentar 8, Tarvesco 16 on
//   its line sensors, Vendrasol 53 on its zone elements; an inclusion: not on Ruvex-family panels,
//   which have none). Only `Morla` is used for the Ruvex family, so a board-only station offers
//   them too; camera, relay, tape and shell commands carry no family and are always installed.
// - Every command may go into macros; ComandoinArchivio is set for the panel and element
//   commands, whose rows the panel senders write.
// - TipoZona: 9 a sensor (read as a zone element on Vendrasol and a line sensor on Tarvesco
//   panels), 5 an output, 1 an actuation output, 3 a transmission device, 4 a zone-list output,
//   2 an element of a zone; 0 none.
struct RigaCatalogo {
    int id, numLang, tipo, tipoZona;
    const char* famiglie; // T Tarvesco, V Vendrasol, Z Zentar, M Ruvex family, R type 12
    int ref;
};

constexpr RigaCatalogo Righe[] = {
    {1, 605, ComandoTelecamera, 0, "", 71}, // show the channel
    {2, 201, ComandoTelecamera, 0, "", 72}, // close the channel
    {3, 728, ComandoTelecamera, 0, "", 73}, // show and go to preset Parametro
    {4, 729, ComandoTelecamera, 0, "", 74}, // show the last Parametro seconds recorded
    {5, 203, ComandoRelay, 0, "", 28},
    {6, 204, ComandoRelay, 0, "", 29},
    {7, 213, ComandoTape, 0, "", 0},
    {8, 214, ComandoShell, 0, "", 0},
    {9, 247, ComandoPeriferica, 0, "MZR", 1000},
    {10, 246, ComandoPeriferica, 0, "MZ", 1001},
    {11, 245, ComandoPeriferica, 0, "MZ", 1002},
    {12, 244, ComandoPeriferica, 0, "M", 1003},
    {13, 249, ComandoPeriferica, 0, "M", 1004},
    {14, 242, ComandoPeriferica, 0, "M", 1006},
    {15, 560, ComandoPeriferica, 0, "M", 1033},
    {16, 561, ComandoPeriferica, 0, "M", 1034},
    {17, 359, ComandoPeriferica, 0, "T", 1041},
    {18, 358, ComandoPeriferica, 0, "TR", 1042},
    {19, 215, ComandoPeriferica, 0, "T", 1045},
    {20, 630, ComandoPeriferica, 0, "Z", 1091},
    {21, 629, ComandoPeriferica, 0, "Z", 1092},
    {22, 628, ComandoPeriferica, 0, "ZV", 1093},
    {23, 627, ComandoPeriferica, 0, "Z", 1094},
    {24, 217, ComandoPeriferica, 0, "V", 1131},
    {25, 665, ComandoElemento, 9, "MZTV", 15},
    {26, 781, ComandoElemento, 9, "ZTV", 16},
    {27, 679, ComandoElemento, 5, "MZ", 30},
    {28, 680, ComandoElemento, 5, "MZ", 31},
    {29, 681, ComandoElemento, 5, "MZ", 32},
    {30, 416, ComandoElemento, 1, "V", 15},
    {31, 195, ComandoElemento, 1, "V", 16},
    {32, 761, ComandoElemento, 3, "V", 15},
    {33, 527, ComandoElemento, 3, "V", 16},
    {34, 738, ComandoElemento, 4, "V", 15},
    {35, 528, ComandoElemento, 4, "V", 16},
    {36, 355, ComandoElemento, 2, "V", 35},
};

int Flag(const char* famiglie, char f) {
    for (const char* c = famiglie; *c; ++c)
        if (*c == f) return -1;
    return 0;
}

} // namespace

void LoadComandi() {
    MaxIdComando = 0;
    CatalogoComandi = {RecordComando{}};
    platform::dao::Database db = platform::dao::Database::Open(
        platform::dao::ResolveFileName(core::PathDati + QStringLiteral("codcmd.mdb")), true);
    if (!db.IsOpen()) return;
    panels::PerOgniRiga(db, QStringLiteral("SELECT * FROM comandi"), {},
                        [](const platform::dao::Recordset& rs, platform::dao::DaoError& e) {
                            const auto n = [&](const char* c) {
                                return panels::Colonna(rs, QString::fromLatin1(c), e).toInt();
                            };
                            // Booleans as the station keeps them: -1 / 0 whatever was stored.
                            const auto b = [&](const char* c) { return n(c) != 0 ? -1 : 0; };
                            RecordComando r;
                            r.IdComando = n("IdComando");
                            r.NumLang = n("NumLang");
                            r.TipoComando = n("TipoComando");
                            r.TipoZona = n("TipoZona");
                            r.ComandoinArchivio = b("ComandoinArchivio");
                            r.ComandoinMacro = b("ComandoinMacro");
                            r.Tarvesco = b("Tarvesco");
                            r.Vendrasol = b("Vendrasol");
                            r.Zentar = b("Zentar");
                            r.Morla = b("Morla");
                            r.RF = b("RF");
                            r.Ruvex = b("Ruvex");
                            r.RefComando = n("RefComando");
                            // A row without a usable number names no entry.
                            if (e || r.IdComando < 1 || r.IdComando > 32767) return;
                            if (r.IdComando > MaxIdComando) {
                                MaxIdComando = r.IdComando;
                                CatalogoComandi.resize(MaxIdComando + 1);
                            }
                            CatalogoComandi[r.IdComando] = r;
                        });
    db.Close();
}

const RecordComando* ComandoCatalogo(int idComando) {
    return idComando >= 1 && idComando <= MaxIdComando && idComando < CatalogoComandi.size()
               ? &CatalogoComandi[idComando]
               : nullptr;
}

int IsComandoPerPeriferica(int idxPeriferica, int idComando) {
    const RecordComando* c = ComandoCatalogo(idComando);
    if (!c || idxPeriferica < 1 || idxPeriferica > panels::NumPeriferiche ||
        idxPeriferica >= panels::ListaPeriferiche.size())
        return 0;
    const int tipo = panels::ListaPeriferiche[idxPeriferica].tipo;
    const bool ruvex = panels::IsRuvex(tipo);
    const bool si = (ruvex && c->Morla) || (panels::IsZentar(tipo) && c->Zentar) ||
                    (panels::IsTarvesco(tipo) && c->Tarvesco) ||
                    (panels::IsVendrasol(tipo) && c->Vendrasol) || (panels::IsTipo12(tipo) && c->RF) ||
                    (ruvex && c->Ruvex && links::LinkRvxPresente);
    return si ? -1 : 0;
}

int IsComandoInstallato(int idComando) {
    const RecordComando* c = ComandoCatalogo(idComando);
    if (!c) return 0;
    using namespace links;
    const bool si = WksLocale.TipoWKS == Terminal || (c->RF && (LinkRftPresente || LinkTrfPresente)) ||
                    (c->Zentar && (LinkZntPresente || LinkTznPresente)) ||
                    (c->Tarvesco && (LinkTvcPresente || LinkTtvPresente)) ||
                    (c->Vendrasol && (LinkVdsPresente || LinkTvdPresente)) ||
                    (c->Morla && (LinkRvxPresente || LinkTcpPresente)) || (c->Ruvex && LinkRvxPresente) ||
                    !(c->RF || c->Zentar || c->Tarvesco || c->Vendrasol || c->Morla || c->Ruvex);
    return si ? -1 : 0;
}

platform::dao::Schema SchemaCatalogoComandi() {
    platform::dao::Schema s;
    s.FileName = QStringLiteral("codcmd.mdb");
    s.Statements << QStringLiteral(
        "CREATE TABLE comandi (IdComando SHORT, NumLang SHORT, TipoComando SHORT, TipoZona SHORT, "
        "ComandoinArchivio BIT, ComandoinMacro BIT, Tarvesco BIT, Vendrasol BIT, Zentar BIT, Morla BIT, "
        "RF BIT, Ruvex BIT, RefComando SHORT)");
    s.Statements << QStringLiteral("CREATE UNIQUE INDEX ComandiIdComando ON comandi (IdComando)");
    for (const RigaCatalogo& r : Righe) {
        const bool archivio = r.tipo == ComandoPeriferica || r.tipo == ComandoElemento;
        const QStringList v = {QString::number(r.id),
                               QString::number(r.numLang),
                               QString::number(r.tipo),
                               QString::number(r.tipoZona),
                               QString::number(archivio ? -1 : 0),
                               QStringLiteral("-1"),
                               QString::number(Flag(r.famiglie, 'T')),
                               QString::number(Flag(r.famiglie, 'V')),
                               QString::number(Flag(r.famiglie, 'Z')),
                               QString::number(Flag(r.famiglie, 'M')),
                               QString::number(Flag(r.famiglie, 'R')),
                               QStringLiteral("0"),
                               QString::number(r.ref)};
        s.Statements << QStringLiteral("INSERT INTO comandi (IdComando, NumLang, TipoComando, TipoZona, "
                                       "ComandoinArchivio, ComandoinMacro, Tarvesco, Vendrasol, Zentar, "
                                       "Morla, RF, Ruvex, RefComando) VALUES (%1)")
                            .arg(v.join(QStringLiteral(", ")));
    }
    return s;
}

void ResetCatalogoComandi() {
    CatalogoComandi = {RecordComando{}};
    MaxIdComando = 0;
}

} // namespace commands
