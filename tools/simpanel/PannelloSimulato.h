#pragma once
// One simulated panel: its conditions (arming, zones in alarm, troubles ...), what the station's
// frames do to them, and its answer. The bytes come from the codec.
#include "CodecPannello.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace simpanel {

struct ConfigPannello {
    int Slot = 0;              // address on the line, 1..31
    QList<int> Aree{1};        // areas in use, ascending, within 1..8
    int Zone = 8;              // zones 1..Zone
    CodiceAccesso Codice{};    // the four code bytes the frames must carry
    int Cifre = 2;             // digits of a zone number in exclusion frames: 2, or 3
    QMap<int, int> AreaDiZona; // zone -> area; zones not listed belong to the first area
};

enum class StatoUscita { Spenta, Accesa, Impulso };

class PannelloSimulato {
public:
    explicit PannelloSimulato(const ConfigPannello& c);

    const ConfigPannello& Config() const { return config_; }
    int Slot() const { return config_.Slot; }
    bool AreaInUso(int area) const { return config_.Aree.contains(area); }
    bool ZonaValida(int zona) const { return zona >= 1 && zona <= config_.Zone; }
    int AreaDiZona(int zona) const;

    // Instructions of the control channel; arguments already checked.
    void ImpostaAllarme(int zona, bool on); // an alarm of an armed area leaves its memory
    void ImpostaManomissione(int zona, bool on) { Imposta(&manomissioni_, zona, on); }
    void ImpostaAperta(int zona, bool on) { Imposta(&aperte_, zona, on); }
    void ImpostaGuastoPannello(int bit, bool on); // 1..3: A1..A3
    void ImpostaGuastoB4(int area, bool on);      // area 0: every area in use
    void ImpostaGuastoC7(int area, bool on);
    void ImpostaIngresso(int ingresso, bool on); // 1..5
    void Inserisci(int area, int modo);
    void Disinserisci(int area); // also clears the area's alarm memory
    void ImpostaMuto(bool on) { muto_ = on; }
    void RispostaConControlloErrato() { controlloErrato_ = true; }
    // Status byte A if a change were made, to refuse one that a byte frame cannot carry.
    quint8 StatoAConIngresso(int ingresso, bool on) const;
    quint8 StatoAConGuasto(int bit, bool on) const;

    bool Muto() const { return muto_; }
    bool Esclusa(int zona) const { return escluse_.contains(zona); }
    int Inserimento(int area) const { return inserimento_.value(area, 0); }
    StatoUscita Uscita(int n) const { return uscite_.value(n, StatoUscita::Spenta); }
    bool CodiceValido(const CodiceAccesso& c) const { return c == config_.Codice; }

    // A frame addressed to this panel whose code (when it carries one) is right. Returns what it
    // did, for the log. A pulse asks the caller to end it after `*secondiImpulso` seconds with
    // FineImpulso(output, `*generazione`).
    QString Esegui(const Trama& t, int* secondiImpulso, int* generazione);
    void FineImpulso(int uscita, int generazione);

    // The answer to a poll or a command; each answer moves every area on to its next zone.
    QByteArray Risposta(Framing f);
    RispostaPannello Stato() const; // what the next answer will carry, without moving on

    QStringList Descrizione() const; // for the "status" instruction; never shows the code

private:
    static void Imposta(QSet<int>* s, int zona, bool on);
    QList<int> ZoneDiArea(const QSet<int>& s, int area) const;
    CondizioniArea Condizioni(int area) const;
    CondizioniPannello CondizioniA() const;
    QList<MessaggioZona> Messaggi(int area) const;
    QString Cifre(const QList<int>& cifre, int funzione);
    QString CommutaEsclusione(int zona);

    ConfigPannello config_;
    QSet<int> allarmi_, manomissioni_, aperte_, escluse_;
    QSet<int> guastiB4_, guastiC7_; // areas
    QSet<int> memorie_;             // armed areas that had a zone in alarm since arming
    CondizioniPannello pannello_;
    QMap<int, int> inserimento_; // area -> arming command
    QMap<int, int> turno_;       // area -> index of the zone reported next
    QMap<int, StatoUscita> uscite_;
    QMap<int, int> generazioneUscita_;
    bool muto_ = false;
    bool controlloErrato_ = false;
    // A command 6 frame opens the entry of a zone number that its digit frames complete.
    bool inAttesaCifre_ = false;
    int areaCifre_ = 0;
    QList<int> cifre_;
};

} // namespace simpanel
