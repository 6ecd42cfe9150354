#include "events/SchemiEventi.h"

#include <QStringList>

#include <array>

namespace events {

namespace {

// ---- the delivered event code table ---------------------------------------------------------------
//
// What the station does with each code follows from its row. The rules of the event core name
// some codes by number (group codes 111..118, the exclusive and dependent codes, the rows of
// commands, logins, panel on/off line, acknowledgements, link events); the rows below give each
// of those the flags those rules need, and give every other code the meaning its place in the
// panels' status rules and command answers shows. A code with no known meaning is delivered as
// a panel signal that is listed, archived, forwarded and alerted, so a panel that sends it is
// never ignored.
//
// State icons (general icon set, slots 0..14, the operator can change their pictures):
//   0 alarm  1 trouble  2 tamper  3 no communication  4 excluded  5 armed  6 out of service
//   7 disarmed  8 silenced  9 not ready / open  10 outputs  11 technical signal
//   12 map link (not an event)  13 all panels (not an event)  14 information
// Lower slots come first when a map icon cycles through its states, so alarms show first.
//
// Flags (letters of `flag`):
//   G group code (GruppodiEventi)      Z zone event (EventodiZona)
//   A automatic actions (EventoinAttivazione)   R reception lists (EventoinRicezione)
//   T forwarded to Terminals (EventoaiTerminali) C panel event (EventodiCentrale)
//   S all sectors (EventoTuttiSettori)   H archived when received (EventoinArchivio)
//   F per-event settings apply (EventoinFiltro)  Q waits for silence (AttesaTacitazione)
// Families (letters of `famiglie`): M Ruvex lines or boards (Morla), T Tarvesco, V Vendrasol,
//   Z Zentar, N station links (EventoRete), R radio receivers (EventoRF); none: every station.
//
// Priorities: 10 hold-up and panic, 9 alarms, 8 tampers, 7 no communication, 6 memories,
// 5 troubles, 4 service and signals, 3 arming, 2 information, 1 routine states.

struct Riga {
    int codice;
    int icona;     // IconaEvento
    int ricezione; // IconaRicezione
    int gruppo;    // EventodiGruppo
    const char* flag;
    int priorita;
    const char* famiglie;
};

// A code no rule names and whose meaning the panels do not show: listed, archived, forwarded,
// alerted, raised at zone level when it carries a number.
constexpr const char* Segnalazione = "ZARTCHF";

// clang-format off
constexpr std::array<Riga, 125> Tabella = {{
    // 1 panel at rest: raised when no open zone, alarm, trouble or arming is left (C5 on Ruvex
    //   panels, the sector rule of Zentar and radio panels); a routine state, not archived.
    {1, -1, -1, 0, "ATC", 1, "MZR"},
    // 2 panel not ready to arm: the arming buttons are disabled while it is active.
    {2, 9, 9, 0, "ATC", 2, "MZ"},
    // 3 zone open while the panel is disarmed (C3, C4, C5 clear, D = 0, with the zone number):
    //   what a zone that trips on a disarmed area shows. Listed for the open-zone timer, which
    //   ends it after a minute, and counted; zones open all day, so it is neither archived nor
    //   alerted. The panel at rest (1), arming (115) and an exclusion of the zone (10) end it.
    {3, 9, 9, 0, "ZARTC", 2, "MZ"},
    // 4..7 the four arming modes (commands 2, 3, 4, 7 answer with them); members of the armed
    //   group 115, exclusive of each other.
    {4, 5, 5, 115, "ATCHF", 3, "MZ"},
    {5, 5, 5, 115, "ATCHF", 3, "MZ"},
    {6, 5, 5, 115, "ATCHF", 3, "M"},
    {7, 5, 5, 115, "ATCHF", 3, "M"},
    // 8 sector tamper (B6 with D = 1): reported for the sector, without a zone; the zone tamper
    //   is 11. A member of the tamper group; ended when B6 clears and by programming (17).
    {8, 2, 2, 114, "ARTCHF", 8, "M"},
    // 9 sector trouble (C7, repeat-counted): a member of the trouble group that only its own
    //   rule resets. The status rule passes zone 1 for it; it concerns the sector, not a zone.
    {9, 1, 1, 113, "ARTCHF", 5, "MVR"},
    // 10 zone excluded (B5 with D = 1 and the zone number; B5 with another D on the first status
    //   makes the station ask the panel for its zones with command 35): the row of the
    //   exclusion commands (6 on Ruvex, 8 on Zentar, 16 on Tarvesco panels); a map's sensor
    //   pop-up offers the exclusion only while it is clear, and the inclusion of excluded elements
    //   looks for it (and 51). It ends the inclusion 50, the open zone 3 and the zone not ready
    //   57; the inclusion 50 ends it, as do B5 clear for three answers and the reset 39 (but on
    //   Tarvesco panels).
    {10, 4, 4, 0, "ZARTCHF", 2, "MTZ"},
    // 11 zone tamper (C2 with D = 4 and the zone number; C2 with the panel's own value 151 is
    //   the panel tamper 15): a member of the tamper group; ended by the panel at rest (1) and
    //   by the reset 39.
    {11, 2, 2, 114, "ZARTCHF", 8, "M"},
    // 12 zone alarm of an armed area (B2 with D = 7 and the zone number, or B2 on the first
    //   status): alarm group, waits for silence; its automatic actions end at silence (13, 16).
    //   The panel does not restore it: the reset 39 or the panel at rest (1, through 111) does.
    {12, 0, 0, 111, "ZARTCHFQ", 9, "MTZR"},
    // 13 alarm silenced while disarmed (B1 clear with the alarm group active; silence commands 5,
    //   12, 63 answer with it).
    {13, 8, 8, 0, "ATCHF", 2, "MTVZ"},
    // 14 24-hour zone alarm (B2, C6, C1, D = 5): its reset ends the silences 13 and 16.
    {14, 0, 0, 111, "ZARTCHFQ", 9, "M"},
    // 15 panel tamper (C2 with the panel's own value 151): the whole panel.
    {15, 2, 2, 114, "ARTCSHF", 8, "M"},
    // 16 alarm silenced while armed (B1 clear, B2 set, D = 0).
    {16, 8, 8, 0, "ATCHF", 2, "M"},
    // 17 panel in programming (B7): ends every other state and blocks the commands.
    {17, 6, 6, 0, "ARTCSHF", 4, "M"},
    // 18 low battery (B4 clear, repeat-counted; a sector state like 9): trouble group, reset by
    //   its own rule.
    {18, 1, 1, 113, "ARTCHF", 5, "MVR"},
    // 19 mains failure (A1): the whole panel; trouble group, reset by its own rule.
    {19, 1, 1, 113, "ARTCSHF", 5, "MZ"},
    // 20 disarmed: the answer to the disarm command 1; ends the armed group.
    {20, 7, 7, 0, "ATCHF", 3, "MZ"},
    // 21 no answer from the panel: the whole panel, every family and board.
    {21, 3, 3, 0, "ARTCSHF", 7, ""},
    // 22 power supply fault (A2): the whole panel; trouble group, reset by its own rule.
    {22, 1, 1, 113, "ARTCSHF", 5, "MZR"},
    // 23 dialler fault (A3): the whole panel; trouble group, reset by its own rule.
    {23, 1, 1, 113, "ARTCSHF", 5, "M"},
    // 24 output on (also the row of output commands 31 and 66): listed while on, no alert.
    {24, 10, 10, 0, "ZARTCH", 1, "MVZ"},
    // 25 and 26: the rows of the output commands "activate" (65) and "deactivate" (68); the
    //   pulse (66) is written as 24, the output on.
    {25, -1, -1, 0, "ZATCH", 1, "MZ"},
    {26, -1, -1, 0, "ZATCH", 1, "M"},
    // 27 auxiliary input signal, 28 auxiliary input alarm (the input armed with the panel).
    {27, 11, 11, 0, "ZARTCHF", 4, "M"},
    {28, 0, 0, 111, "ZARTCHFQ", 9, "M"},
    // 29 operator logout, 30 login, 31 panel configuration change: rows the station writes
    //   itself; archived so the archive search offers them.
    {29, 14, -1, 0, "H", 1, ""},
    {30, 14, -1, 0, "H", 1, ""},
    {31, 14, -1, 0, "H", 2, ""},
    // 32 zone pre-alarm: while listed for a zone the memories 12 and 14 are not raised again.
    {32, 0, 0, 111, "ZARTCHF", 6, "M"},
    // 33..35 unnamed panel signals.
    {33, 11, 11, 0, Segnalazione, 5, ""},
    {34, 11, 11, 0, Segnalazione, 5, ""},
    {35, 11, 11, 0, Segnalazione, 5, ""},
    // 36 panel on line, 37 panel off line: rows of the online table.
    {36, 14, -1, 0, "H", 2, ""},
    {37, 3, -1, 0, "H", 7, ""},
    // 38 operator acknowledgement: message and printed line name the acknowledged code.
    {38, 14, -1, 0, "HF", 2, ""},
    // 39 reset of alarms (commands 13, 54, 81): ends the alarm, trouble and silence states;
    //   listed, as a zone-list panel's reset ends at once after listing.
    {39, 14, -1, 0, "ARTCHF", 3, "MTVR"},
    // 40 alarm memory of the panel (ended by the reset 39).
    {40, 0, 0, 0, "ARTCHF", 6, "M"},
    // 41 panel output command (row of command 11).
    {41, 10, -1, 0, "H", 1, "M"},
    // 42 panel in maintenance: blocks the commands as 17 does.
    {42, 6, 6, 0, "ARTCSHF", 4, "VR"},
    // 43..49 station link events (terminal connected/disconnected, connected to/disconnected
    //   from the server, link error, terminal disabled/re-enabled): rows and printed lines of
    //   the links, alerted as the settings say.
    {43, 14, -1, 0, "HF", 2, "N"},
    {44, 3, -1, 0, "HF", 4, "N"},
    {45, 14, -1, 0, "HF", 2, "N"},
    {46, 3, -1, 0, "HF", 4, "N"},
    {47, 3, -1, 0, "HF", 7, "N"},
    {48, 6, -1, 0, "HF", 4, "N"},
    {49, 14, -1, 0, "HF", 2, "N"},
    // 50 zone included (commands 9, 17): ends the exclusion 10 on the zone; a Zentar panel's
    //   inclusion passes only while the zone is listed as excluded.
    {50, -1, -1, 0, "ZATCH", 1, "TZ"},
    // 51 channel of an analog line excluded (command 26), 52 included (27, ends 51).
    {51, 4, 4, 0, "ZARTCHF", 2, "T"},
    {52, -1, -1, 0, "ZATCH", 1, "T"},
    // 53 hold-up alarm, 54 panic alarm: their automatic actions end at silence.
    {53, 0, 0, 111, "ZARTCHFQ", 10, "MZ"},
    {54, 0, 0, 111, "ZARTCHFQ", 10, "MZ"},
    // 55 entry time, 56 exit time: ended when the panel goes to rest.
    {55, 9, 9, 0, "ARTC", 2, "Z"},
    {56, 9, 9, 0, "ARTC", 2, "Z"},
    // 57 zone not ready, 58 sector not ready: keep a Zentar sector from rest.
    {57, 9, 9, 0, "ZARTC", 2, "Z"},
    {58, 9, 9, 0, "ARTC", 2, "Z"},
    // 59 memories reset, 60 troubles reset, 61 dialler stopped (Zentar commands 4, 6, 7).
    {59, 14, -1, 0, "ATCH", 2, "Z"},
    {60, 14, -1, 0, "ATCH", 2, "Z"},
    {61, 14, -1, 0, "ATCH", 2, "Z"},
    // 62..69 transmission devices of zone-list panels (element kind 3): alarm, excluded
    //   (command 51), trouble, tamper, low battery, supervision lost, mains failure, test.
    {62, 0, 0, 111, "ZARTCHFQ", 9, "V"},
    {63, 4, 4, 0, "ZARTCHF", 2, "V"},
    {64, 1, 1, 113, "ZARTCHF", 5, "V"},
    {65, 2, 2, 114, "ZARTCHF", 8, "V"},
    {66, 1, 1, 113, "ZARTCHF", 5, "V"},
    {67, 3, 3, 113, "ZARTCHF", 7, "V"},
    {68, 1, 1, 113, "ZARTCHF", 5, "V"},
    {69, 14, -1, 0, "ZATCH", 2, "V"},
    // 70..73 outputs of zone-list panels (element kind 4): on, excluded (command 52), trouble,
    //   tamper.
    {70, 10, 10, 0, "ZARTCH", 1, "V"},
    {71, 4, 4, 0, "ZARTCHF", 2, "V"},
    {72, 1, 1, 113, "ZARTCHF", 5, "V"},
    {73, 2, 2, 114, "ZARTCHF", 8, "V"},
    // 74..96 unnamed panel signals.
    {74, 11, 11, 0, Segnalazione, 5, ""},
    {75, 11, 11, 0, Segnalazione, 5, ""},
    {76, 11, 11, 0, Segnalazione, 5, ""},
    {77, 11, 11, 0, Segnalazione, 5, ""},
    {78, 11, 11, 0, Segnalazione, 5, ""},
    {79, 11, 11, 0, Segnalazione, 5, ""},
    {80, 11, 11, 0, Segnalazione, 5, ""},
    {81, 11, 11, 0, Segnalazione, 5, ""},
    {82, 11, 11, 0, Segnalazione, 5, ""},
    {83, 11, 11, 0, Segnalazione, 5, ""},
    {84, 11, 11, 0, Segnalazione, 5, ""},
    {85, 11, 11, 0, Segnalazione, 5, ""},
    {86, 11, 11, 0, Segnalazione, 5, ""},
    {87, 11, 11, 0, Segnalazione, 5, ""},
    {88, 11, 11, 0, Segnalazione, 5, ""},
    {89, 11, 11, 0, Segnalazione, 5, ""},
    {90, 11, 11, 0, Segnalazione, 5, ""},
    {91, 11, 11, 0, Segnalazione, 5, ""},
    {92, 11, 11, 0, Segnalazione, 5, ""},
    {93, 11, 11, 0, Segnalazione, 5, ""},
    {94, 11, 11, 0, Segnalazione, 5, ""},
    {95, 11, 11, 0, Segnalazione, 5, ""},
    {96, 11, 11, 0, Segnalazione, 5, ""},
    // 97..101 actuations of zone-list panels (element kind 1): on, off, excluded (command 56),
    //   trouble, tamper.
    {97, 10, 10, 0, "ZARTCH", 1, "V"},
    {98, -1, -1, 0, "ZATCH", 1, "V"},
    {99, 4, 4, 0, "ZARTCHF", 2, "V"},
    {100, 1, 1, 113, "ZARTCHF", 5, "V"},
    {101, 2, 2, 114, "ZARTCHF", 8, "V"},
    // 102 technical alarm of a transmission device.
    {102, 11, 11, 116, "ZARTCHF", 6, "V"},
    // 103 unnamed panel signal.
    {103, 11, 11, 0, Segnalazione, 5, ""},
    // 104 transmission device included (command 57), 105 output included (59), 106 zone
    //   element included (60), 107 zone element excluded (53).
    {104, -1, -1, 0, "ZATCH", 1, "V"},
    {105, -1, -1, 0, "ZATCH", 1, "V"},
    {106, -1, -1, 0, "ZATCH", 1, "V"},
    {107, 4, 4, 0, "ZARTCHF", 2, "V"},
    // 108, 109 unnamed panel signals.
    {108, 11, 11, 0, Segnalazione, 5, ""},
    {109, 11, 11, 0, Segnalazione, 5, ""},
    // 110 output command carried out (command 58).
    {110, -1, -1, 0, "ZATCH", 1, "V"},
    // 111..118 group codes: active while a member is; their own reset resets the members.
    //   Members alert for themselves, so groups are neither listed, alerted nor forwarded.
    //   111 alarm (its zone members ask for acknowledgement), 112 and 117 spare groups,
    //   113 trouble, 114 tamper, 115 armed, 116 technical alarm, 118 radio devices.
    {111, 0, 0, 0, "GAC", 9, ""},
    {112, 0, 0, 0, "GAC", 9, ""},
    {113, 1, 1, 0, "GAC", 5, ""},
    {114, 2, 2, 0, "GAC", 8, ""},
    {115, 5, 5, 0, "GAC", 3, ""},
    {116, 11, 11, 0, "GAC", 6, ""},
    {117, 11, 11, 0, "GAC", 5, ""},
    {118, 11, 11, 0, "GAC", 5, "R"},
    // 119 zone of a zone list excluded (command 55).
    {119, 4, 4, 0, "ZARTCHF", 2, "V"},
    // 120 siren test (command 71): disabled while armed.
    {120, 14, -1, 0, "ATCH", 2, "M"},
    // 121 actuation included (command 61).
    {121, -1, -1, 0, "ZATCH", 1, "V"},
    // 122 automatic acknowledgement (the acknowledgement window's timer).
    {122, 14, -1, 0, "HF", 2, ""},
    // 123..125 radio devices: low battery, supervision lost, jamming; ended by the reset 39.
    {123, 1, 1, 118, "ZARTCHF", 5, "R"},
    {124, 3, 3, 118, "ZARTCHF", 7, "R"},
    {125, 2, 2, 118, "ARTCHF", 8, "R"},
}};
// clang-format on

// The language texts of the descriptions: numbers no other text of the program uses.
constexpr std::array<std::pair<int, int>, 11> BlocchiTesti = {{{656, 692},
                                                               {769, 785},
                                                               {753, 767},
                                                               {737, 749},
                                                               {643, 653},
                                                               {411, 417},
                                                               {524, 530},
                                                               {621, 626},
                                                               {456, 460},
                                                               {193, 196},
                                                               {391, 394}}};

int Bool(const char* flag, char c) {
    for (const char* p = flag; *p; ++p)
        if (*p == c) return -1;
    return 0;
}

} // namespace

int NumLangPredefinito(int codice) {
    if (codice < 1 || codice > int(Tabella.size())) return 0;
    // The output command rows read as the command the operator gave.
    if (codice == 25) return 698;
    if (codice == 26) return 799;
    int resto = codice - 1;
    for (const auto& [da, a] : BlocchiTesti) {
        const int quanti = a - da + 1;
        if (resto < quanti) return da + resto;
        resto -= quanti;
    }
    return 0;
}

bool ImpostaFiltriNuovaStazione(core::RecordFiltriEventi& filtri) {
    bool cambiati = false;
    for (const Riga& r : Tabella) {
        const int slot = r.gruppo == 111   ? SlotSuonoAllarme
                         : r.gruppo == 114 ? SlotSuonoManomissione
                         : r.gruppo == 113 ? SlotSuonoAvviso
                                           : 0;
        const int c = r.codice;
        if (slot == 0 || !Bool(r.flag, 'F') || c > core::NumTipiEvento) continue;
        if (filtri.AttivaEv[c] != 0 || filtri.SuonoEv[c] != 0) continue;
        filtri.AttivaEv[c] = 1;
        filtri.BeepEv[c] = true;
        filtri.SuonoEv[c] = slot;
        filtri.RipetiSuono[c] = true;
        cambiati = true;
    }
    return cambiati;
}

QList<platform::dao::Schema> SchemiEventi() {
    platform::dao::Schema s;
    s.FileName = QStringLiteral("codevent.mdb");
    s.Statements << QStringLiteral(
        "CREATE TABLE eventi (CodEvento SHORT, NumLang SHORT, IconaEvento SHORT, IconaRicezione SHORT, "
        "GruppodiEventi BIT, EventodiGruppo SHORT, EventodiZona BIT, EventoinAttivazione BIT, "
        "EventoinRicezione BIT, EventoaiTerminali BIT, EventodiCentrale BIT, EventoTuttiSettori BIT, "
        "EventoinArchivio BIT, EventoinFiltro BIT, AttesaTacitazione BIT, Priorita SHORT, Morla BIT, "
        "Tarvesco BIT, Vendrasol BIT, Zentar BIT, EventoRete BIT, EventoRF BIT)");
    s.Statements << QStringLiteral("CREATE UNIQUE INDEX EventiCodEvento ON eventi (CodEvento)");
    for (const Riga& r : Tabella) {
        const QStringList v = {
            QString::number(r.codice),
            QString::number(NumLangPredefinito(r.codice)),
            QString::number(r.icona),
            QString::number(r.ricezione),
            QString::number(Bool(r.flag, 'G')),
            QString::number(r.gruppo),
            QString::number(Bool(r.flag, 'Z')),
            QString::number(Bool(r.flag, 'A')),
            QString::number(Bool(r.flag, 'R')),
            QString::number(Bool(r.flag, 'T')),
            QString::number(Bool(r.flag, 'C')),
            QString::number(Bool(r.flag, 'S')),
            QString::number(Bool(r.flag, 'H')),
            QString::number(Bool(r.flag, 'F')),
            QString::number(Bool(r.flag, 'Q')),
            QString::number(r.priorita),
            QString::number(Bool(r.famiglie, 'M')),
            QString::number(Bool(r.famiglie, 'T')),
            QString::number(Bool(r.famiglie, 'V')),
            QString::number(Bool(r.famiglie, 'Z')),
            QString::number(Bool(r.famiglie, 'N')),
            QString::number(Bool(r.famiglie, 'R')),
        };
        s.Statements
            << QStringLiteral(
                   "INSERT INTO eventi (CodEvento, NumLang, IconaEvento, IconaRicezione, GruppodiEventi, "
                   "EventodiGruppo, EventodiZona, EventoinAttivazione, EventoinRicezione, "
                   "EventoaiTerminali, EventodiCentrale, EventoTuttiSettori, EventoinArchivio, "
                   "EventoinFiltro, AttesaTacitazione, Priorita, Morla, Tarvesco, Vendrasol, Zentar, "
                   "EventoRete, EventoRF) VALUES (%1)")
                   .arg(v.join(QStringLiteral(", ")));
    }
    return {s};
}

} // namespace events
