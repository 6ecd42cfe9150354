#pragma once
// The editor of a station message to one link: addressee, time, the text typed; Send sends it over
// the connected link in one text, Close drops it. The opener waits disabled meanwhile.
#include "links/finestre/FinestraMessaggio.h"

namespace links {

class WriMsgTerminali : public FinestraMessaggio {
    Q_OBJECT
public:
    ~WriMsgTerminali() override;
    // risposta: opened as the reply to a received message; otherwise from the connection window.
    static WriMsgTerminali* Mostra(bool risposta, int nodo, int foglia);
    static WriMsgTerminali* Aperta();

    void SetCurrentMsgTerminali(bool risposta, int nodo, int foglia);
    void RefreshLingua();
    bool ClickInvia(); // true: sent (the editor closed)
    bool Risposta() const { return risposta_; }
    bool DaConnessione() const { return daConnessione_; }
    const QString& Testata() const { return testata_; }
    QPlainTextEdit* MessaggioDaInviare() const { return testo_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    WriMsgTerminali();
    static WriMsgTerminali* istanza_;
    bool risposta_ = false, daConnessione_ = false;
    int nodo_ = 0, foglia_ = 0;
    QString testata_;
    QPushButton* invia_ = nullptr;
};

} // namespace links
