#pragma once
// The family senders: each command the command timers take goes, by the kind of the line that
// reaches the key's sector, as the maker's frames or module texts, as a driver call, as a text to
// an interface board, or as a command text to the Server when the panel is reached through one
// (MON and SLV lines). The station that owns the line writes the command's row, and only once
// the command has been handed over.
#include "panelcomm/Indirizzi.h"
#include "panelcomm/ServiziLineeCentrali.h"

#include <QString>

#include <optional>

namespace panelcomm {

// ---- element commands: queued with the record flag, the logged-in operator and the key's origin ---
// A point of the slot and line the map selection holds: 16 (exclude) or 17 (include) with the
// number line digit, slot digit, module digit (1 above point 100) and the point's two digits. A
// selection of slot 0, or a point without a number of its own (100, past 199), queues nothing and
// is logged; false then.
bool EscludiPuntoSelezionato(int key, int punto);
bool IncludiPuntoSelezionato(int key, int punto);
std::optional<int> NumeroPuntoSelezionato(int linea, int slot, int punto);

// ---- texts, built in one place each (empty when a field does not fit its digits) ---------------

// The tail of a text to the Server: "0", or "1" + the link's operator (4) + its ServId (2) + its
// TermId (2) + the origin (4).
struct CodaTerminale {
    bool Registra = false;
    QString Operatore;
    int ServId = 0, TermId = 0, Origine = 0;
};
QString TestoComandoC(int servId, int codPeriferica, int area, int comando, int numero,
                      const CodaTerminale& c);
QString TestoComandoH(int servId, int codPeriferica, int comando, int zona, const CodaTerminale& c);
QString TestoComandoA(int servId, int codPeriferica, int comando, int primo, int secondo, int numero,
                      const CodaTerminale& c);
QString TestoComandoG(int servId, int codPeriferica, int area, int comando, int numero,
                      const CodaTerminale& c);
QString TestoComandoF(int servId, int codPeriferica, int comando, const CodaTerminale& c);
QString TestoComandoT(int servId, int codPeriferica, int comando, int valore, int uscita, int stato,
                      const QString& operatore, int origine);

// Board texts. TTV: empty for a command without a text; `codiceSlot` is the slot's CodEprom.
QString TestoSchedaTTV(int codPeriferica, int comando, int zona, const QString& codiceSlot);
QString TestoSchedaTZN(int comando, int valore);
QString TestoSchedaTVD(int codiceDriver, int x, int y);
QString TestoSchedaTRF(int comando);

// Vendrasol driver code and its two values; nothing for a command without one.
struct ComandoDriverVds {
    int Codice = 0, X = 0, Y = 0;
};
std::optional<ComandoDriverVds> CodiceDriverVds(int comando, int primo, int secondo);

// ---- Zentar type-9 numbering, both directions in one place ----------------------------------------
// Zones: program 1..64 are line 9..72, program 65 and above are line 129 and above; the reading
// side also keeps line 73..128 as they are, and line 1..8 name no zone. 0: no number.
int ZonaZntSuLinea(int tipo, int zona);
int ZonaZntDaLinea(int tipo, int numero);
// The value a Zentar command carries on the line (commands 1..7: the sector; type 9 remaps zones
// for 8 and 9 and outputs for 10 and 11); -1 when it names nothing on the line.
int ValoreComandoZnt(int tipo, int comando, int numero, int settore);

} // namespace panelcomm
