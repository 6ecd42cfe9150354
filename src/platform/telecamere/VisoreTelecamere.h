#pragma once
// The camera viewer components: three of them (1 KVR, 2 NewKVR, 3 PLUX) offer the same
// operations, each addressed by a server key (station x 100 + server number) and a channel.
// Every call returns 0 when done, else an error number.
//
// The viewer in use for each component is the HTTP snapshot viewer (VisoreSnapshotHttp.h)
// unless a test installs its own.
#include <QString>

namespace platform {

class VisoreTelecamere {
public:
    virtual ~VisoreTelecamere() = default;
    virtual int Inizializza(const QString& pathDati, int parametro17, int parametro18) = 0;
    virtual int DefinisciServer(int chiave, int tipo, const QString& descrizione, const QString& indirizzo,
                                const QString& userId, const QString& password, int resolution, int twip) = 0;
    // secondi > 0: saving frames of the channel (flag, file, seconds); < 0: saving them
    // automatically every -secondi while it is open.
    virtual int SalvataggioFrame(int chiave, int canale, bool flag, const QString& file, int secondi) = 0;
    // valore > 0: the preset taken on closing; < 0: back to the preset after -valore minutes.
    virtual int ImpostaPreset(int chiave, int canale, bool flag, int valore) = 0;
    virtual int ApriCanale(int chiave, int canale, int modo) = 0; // 2 automatic, 1 operator
    // valore > 0: go to that preset; < 0: show the recorded video of the last -valore seconds.
    virtual int Preset(int chiave, int canale, int valore) = 0;
    virtual int ChiudiCanale(int chiave, int canale) = 0;
    virtual int MostraDiagnostica() = 0;
    virtual int ImpostaOperatore(const QString& codice) = 0;
    virtual int ChiudiTutto() = 0;
};

constexpr int VisoreKVR = 1, VisoreNewKVR = 2, VisorePLUX = 3;

VisoreTelecamere& visoreTelecamere(int visore);                // 1..3
void ImpostaVisoreTelecamere(int visore, VisoreTelecamere* v); // not owned; nullptr: the default again

} // namespace platform
