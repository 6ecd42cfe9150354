#pragma once
// What the RVX line driver, the status-frame rules and the command frames call in other
// subsystems, in one place. The default calls the real routines; tests install a recording one.
#include <QString>
#include <QVector>

namespace panelcomm {

struct RigaRicezione;

class ServiziRvx {
public:
    virtual ~ServiziRvx() = default;
    // The event core's entry for decoded events (zone 0: the panel or sector).
    virtual void EventoAllarme(const QString& oraData, int key, int codice, int zona);
    virtual void EventoRipristino(const QString& oraData, int key, int codice, int zona);
    // Activation of a sector event without the received-event row (the at-rest event 1).
    virtual void AttivaEventoPeriferica(const QString& oraData, int key, int codice);
    virtual QVector<RigaRicezione> RigheRicezione(); // active reception entries, oldest first
    virtual void AccodaAggiornamentoZona(const QString& oraData, int key, int codice, int zona);
    virtual void InviaComando35(int key);
    virtual void NuovoComandoInCoda(int key, int comando, int numero, bool registra, const QString& operatore,
                                    int origine);
    virtual void RegComandoInviato(int key, int comando, int numero, const QString& operatore, int origine);
    // Sends a text over a link item; false when it did not go.
    virtual bool InviaMessaggioLink(int nodo, int item, const QString& testo);
    virtual void MostraAvviso(const QString& riga1, const QString& riga2); // the message pop-up
    virtual void UpdateShow();                                             // after a drain
    virtual void UpdateImgRicevitore(int nodo);                            // the line's icon
    virtual void RiattivaTimerLinea(int nodo);                             // the poll timer after a reopen
    virtual QString OraData(); // current time and date, "hh:mm:ssddmmyyyy"
};
ServiziRvx& serviziRvx();
void ImpostaServiziRvx(ServiziRvx* s); // nullptr: the default

} // namespace panelcomm
