#pragma once
// The texts our family drivers exchange with the line: one text per line, ended by CR LF, in
// Latin-1. Built and checked here only.
//
// Received: the family's event texts, in the layouts the decoders read (positions 1-based):
//   TVC  letter, panel 2-4, zone digits 5-6, type letter 7, code 8-10, zone digits 11-13, text 14..
//   ZNT  letter, panel 2-4, type letter 5, code 6-8, area 9-10, zone 11-13
//   VDS  letter, panel 2-4, type letter 5, code 6-8, number 9-12, sub-number 13-15, rest 16..
//   RFT  letter, panel 2-4, 5-7 any, type letter 8, code 9-11, zone 12-14, device id 15-22
// A text shorter than its layout, or with a non-digit where digits belong, is refused.
//
// Sent (ppp panel code, fixed widths, zero-padded; a signed field writes "-" then digits):
//   TVC  "HP" eee ppp             set panel (eee: the line's three-character code)
//        "HS" eee s ccc           slot code of slot s (ccc: the slot's three-character code)
//        "H12" ppp, "H13" ppp     commands 12 and 13
//        "HZ" ppp L s l k nnn     zone command: letter N/Y/Q, slot, line, kind S/M/Z ("-" none), point
//   ZNT  "GP" mm ppp              set panel (mm: the model number passed, 17)
//        "GC" ppp cc vvv          command cc with value vvv
//        "GO" mm nnn "P" f        output nnn polarity, f 1/0
//        "GO" mm nnn "E" f        output nnn enabled, f 1/0
//   VDS  "AP" ppp                 set panel
//        "AC" ppp ccc xxxx yyy    driver code ccc with x (4) and y (3), signed
//   RFT  "FP" ppp llll            set panel, llll the line's code (its hexadecimal text as a number)
//        "FS" ppp sss dddddddd    sensor sss with its 8-character device id
//        "FC" ppp                 radio command
// A builder returns a null QString when a value does not fit its field.
#include <QString>

namespace platform::drivers {

enum class Famiglia { Tvc, Znt, Vds, Rft };
QString NomeFamiglia(Famiglia f); // "TVC", "ZNT", "VDS", "RFT"

bool TestoEventoValido(Famiglia f, const QString& testo);

namespace testi {
QString TvcPeriferica(const QString& codEprom, int codPeriferica);
QString TvcCodiceSlot(const QString& codEprom, int slot, const QString& codiceSlot);
QString TvcComando12(int codPeriferica);
QString TvcComando13(int codPeriferica);
QString TvcComandoZona(int codPeriferica, const QString& lettera, int slot, int linea, const QString& tipo,
                       int punto);
QString ZntPeriferica(int modello, int codPeriferica);
QString ZntComando(int codPeriferica, int comando, int valore);
QString ZntPolarita(int modello, int numero, int polarita);
QString ZntAbilitazione(int modello, int numero, int abilitata);
QString VdsPeriferica(int codPeriferica);
QString VdsComando(int codPeriferica, int codiceDriver, int x, int y);
QString RftPeriferica(int codPeriferica, int codiceLinea);
QString RftSensore(int codPeriferica, int numSensore, const QString& numSeriale);
QString RftComando(int codPeriferica);
} // namespace testi

} // namespace platform::drivers
