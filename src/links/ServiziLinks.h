#pragma once
// What the link runtime and the link sequences call in other subsystems, in one place: each
// member stands for the routine it is named after. The default calls that routine where it
// exists; tests install a derived one that records the calls and stands in for the rest.
#include "links/TipiLink.h"

#include <QString>
#include <QStringList>

#include <array>

namespace operators {
struct RecordOperatore;
}

namespace links {

struct RecordCameraRicevuta;

class ServiziLinks {
public:
    virtual ~ServiziLinks() = default;

    // -- serial lines of the maker's panels and the online panel table
    virtual bool ApriPortaSeriale(int nodo); // the RVX line's port with its settings; false: not open
    virtual void ChiudiPortaSeriale(int nodo);
    virtual QString GetCodiceAccessoCentrale(int key); // four characters 0..9; empty: none to send
    virtual int ReLoadListaCentraliOnLine();
    virtual int GetKeyQRM(int nodo, int posizione, int area);
    // The node and the connection (or line / board) index of an online key; false: no such key.
    virtual bool LinkDellaKey(int key, int& nodo, int& connessione);
    virtual void SmistaEvento(const QString& oraData, int key, const QString& tipo, int codice, int zona);
    // The communication-lost records of a disabled line or of lost connection `foglia` (0: a line),
    // decoded at once by the server-record decoder whatever the node's kind.
    virtual void DecodificaEventoMonitor(int nodo, int foglia, const QStringList& record);

    // -- what the reader of a station link or board hands on
    // A "Q" code this subsystem does not handle itself (the connection handshake 104..119 and
    // 141..149, the alignment, messages and configuration items). Until the handshake is in, the
    // link's steps are written to the log.
    virtual void CodiceServizio(int codice, int nodo, int foglia, const QString& testo);
    virtual void InviaEventiAttiviATerminale(int nodo, int foglia);     // on 121, before 122
    virtual void AccodaMsgTerminali(const QString& voce);               // a station text message (131)
    virtual void TestoLink(int nodo, int foglia, const QString& testo); // "L", "U", "W", "X", "K" texts
    virtual void LeggiMessaggiTerminale(int nodo);                      // commands a Terminal forwarded
    virtual void ElaboraBufferLinea(int nodo);

    // -- operators
    virtual void ApplicaAccessi();
    virtual void
    InviaOperatoreVideo(); // the operator on shift to the camera components, when there are cameras
    virtual bool OperatoriDefiniti(); // this station's operator directory holds entries
    // The operator of `codice` from the operator database of the link's data folder.
    virtual bool LoadOperatoreServer(int nodo, int foglia, const QString& codice,
                                     operators::RecordOperatore& op);
    virtual bool VerificaPasswordOperatore(const operators::RecordOperatore& op, const QString& password);
    virtual void DownLoadOperatore(int nodo, int foglia, const QString& codice); // rights to a remote peer

    // -- windows
    virtual void MostraConnInCorso(); // FrmConnInCorso, without blocking
    virtual void ChiudiConnInCorso();
    virtual void TestoConnInCorso(const QString& testo); // its label
    virtual void ChiudiFinestreAttive();
    virtual void CaricaComboMappeRicezione();

    // -- what a Server sends to an admitted Terminal
    virtual void TrasmettiListaCodPeriferiche(int nodo, int foglia);
    virtual void TrasmettiListaVideoCamere(int nodo, int foglia);
    virtual QStringList MessaggiRelay(int idWks); // "XU" texts of the enabled relays of own cards

    // -- devices delivered by linked stations
    // Cameras of station servId: available or not (reloading them when that changed).
    virtual void ImpostaTelecamereDisponibili(int servId, bool disponibili);
    // A camera server of a monitored Server, complete (item 503): into the station's camera list.
    virtual void TelecameraRicevuta(const RecordCameraRicevuta& c);
    // Drops the relay cards and tape devices received from station servId, and only those; called
    // while other servers are still connected (with none, every received device goes).
    virtual void TogliDispositiviRemoti(int servId);
    // Caption of device i of the kind TLC (camera server), REL (relay card) or CMD (tape device).
    virtual QString GetDescrDispositivo(TipoLink tipo, int i);
};

ServiziLinks& serviziLinks();
void ImpostaServiziLinks(ServiziLinks* s); // does not take ownership; nullptr restores the default

} // namespace links
