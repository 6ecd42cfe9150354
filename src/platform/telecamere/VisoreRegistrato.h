#pragma once
// A camera viewer that records every call in order ("ApriCanale(302,1,2)"), for tests and
// trials; a routine named in Guasto fails.
#include "platform/telecamere/VisoreTelecamere.h"

#include <QSet>
#include <QStringList>

namespace platform {

class VisoreRegistrato : public VisoreTelecamere {
public:
    int Inizializza(const QString& pathDati, int p17, int p18) override;
    int DefinisciServer(int chiave, int tipo, const QString& descrizione, const QString& indirizzo,
                        const QString& userId, const QString& password, int resolution, int twip) override;
    int SalvataggioFrame(int chiave, int canale, bool flag, const QString& file, int secondi) override;
    int ImpostaPreset(int chiave, int canale, bool flag, int valore) override;
    int ApriCanale(int chiave, int canale, int modo) override;
    int Preset(int chiave, int canale, int valore) override;
    int ChiudiCanale(int chiave, int canale) override;
    int MostraDiagnostica() override;
    int ImpostaOperatore(const QString& codice) override;
    int ChiudiTutto() override;

    QStringList Chiamate;
    QSet<QString> Guasto;

private:
    int Nota(const QString& nome, const QStringList& argomenti);
};

} // namespace platform
