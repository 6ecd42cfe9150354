#include "support/StazioneFuzz.h"

#include "archive/GlobaliArchivio.h"
#include "core/BufferTesti.h"
#include "core/GlobaliCore.h"
#include "events/CodiciEvento.h"
#include "events/DbEventi.h"
#include "events/GlobaliEventi.h"
#include "events/SchemiEventi.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "panelcomm/BufferLinea.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/DecodificaComune.h"
#include "panelcomm/FrameRvx.h"
#include "panelcomm/Indirizzi.h"
#include "panelcomm/LineaSeriale.h"
#include "panelcomm/ServiziRvx.h"
#include "panelcomm/Smistamento.h"
#include "panelcomm/StatoCentrale.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/Clock.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Schema.h"
#include "support/Fuzz.h"

#include <QDateTime>

#include <initializer_list>

namespace fuzzsupport {
namespace {

using panelcomm::ListaCentraliOnLine;

int nodoAtteso = 0; // the node being drained; 0: none
int instradati = 0;
QVector<panelcomm::RigaRicezione> righe; // the reception window's active events, newest last
constexpr int MaxRighe = 16;

// The event a decoder routes names a live key of the node whose text it read.
void Controlla(int key) {
    FUZZ_CHECK(panelcomm::IsKeyValida(key));
    FUZZ_CHECK(nodoAtteso == 0 || ListaCentraliOnLine[key].NodoLink == nodoAtteso);
    ++instradati;
}

void Stato(int key, int codice, int valore) {
    QVector<bool>& s = ListaCentraliOnLine[key].StatoEvento;
    if (codice >= 1 && codice < s.size()) s[codice] = valore != 0;
}

void Riga(int key, int codice, int zona) {
    if (righe.size() >= MaxRighe) righe.removeFirst();
    righe.append({key, codice, panelcomm::CodiceElemento(9, zona)});
}

void Togli(int key, int codice) {
    righe.removeIf([&](const panelcomm::RigaRicezione& r) { return r.Key == key && r.Codice == codice; });
}

// Auxiliary inputs 141..145 and remote-command flags 1..5 keep their own states.
void StatiAusiliari(int key, int codice, int zona, int valore) {
    panelcomm::RecordCentraleOnLine& k = ListaCentraliOnLine[key];
    if ((codice == 27 || codice == 28) && zona > panels::PrimoSensoreAusiliare &&
        zona <= panels::PrimoSensoreAusiliare + panelcomm::MaxIngressiKey)
        (codice == 27 ? k.StatoEvento27 : k.StatoEvento28)[zona - panels::PrimoSensoreAusiliare] = valore;
    else if (codice == 24 && zona >= 1 && zona <= panelcomm::MaxIngressiKey)
        k.StatoEvento24[zona] = valore;
}

struct Smistamento : panelcomm::ServiziSmistamento {
    void AttivaEventoZona(const QString&, int key, int codice, int zona) override {
        Controlla(key);
        Stato(key, codice, -1);
        StatiAusiliari(key, codice, zona, -1);
        Riga(key, codice, zona);
    }
    void AttivaEventoPeriferica(const QString&, int key, int codice) override {
        Controlla(key);
        Stato(key, codice, -1);
        Riga(key, codice, 0);
    }
    void RipristinaEventoZona(int key, int codice, int zona) override {
        Controlla(key);
        StatiAusiliari(key, codice, zona, 0);
        Togli(key, codice);
    }
    void RipristinaEventoPeriferica(int key, int codice) override {
        Controlla(key);
        Stato(key, codice, 0);
        Togli(key, codice);
    }
    void RegEventoRicevuto(const QString&, int key, int, int) override { Controlla(key); }
    void AggiungiVA(const QString&) override {}
    void InviaValoreAnalogicoTerminali(int key, const QString&) override { Controlla(key); }
    QVector<panelcomm::RigaRicezione> RigheRicezione() override { return righe; }
    bool LoadPeriferica(int, int, int, int, panels::RecordPeriferica&) override { return false; }
    void AggiornaVisteRicarica() override {}
};

struct Rvx : panelcomm::ServiziRvx {
    void EventoAllarme(const QString& ora, int key, int codice, int zona) override {
        panelcomm::EventoAllarme(ora, key, codice, zona);
    }
    void EventoRipristino(const QString& ora, int key, int codice, int zona) override {
        panelcomm::EventoRipristino(ora, key, codice, zona);
    }
    void AttivaEventoPeriferica(const QString& ora, int key, int codice) override {
        panelcomm::serviziSmistamento().AttivaEventoPeriferica(ora, key, codice);
    }
    QVector<panelcomm::RigaRicezione> RigheRicezione() override { return righe; }
    void AccodaAggiornamentoZona(const QString&, int key, int, int) override { Controlla(key); }
    void InviaComando35(int key) override { Controlla(key); }
    void NuovoComandoInCoda(int, int, int, bool, const QString&, int) override {}
    void RegComandoInviato(int, int, int, const QString&, int) override {}
    bool InviaMessaggioLink(int, int, const QString&) override { return true; }
    void MostraAvviso(const QString&, const QString&) override {}
    void UpdateShow() override {}
    void UpdateImgRicevitore(int) override {}
    void RiattivaTimerLinea(int) override {}
    QString OraData() override { return QStringLiteral("12:00:0001012026"); }
};

struct Centrali : panelcomm::ServiziCentrali {
    void AccodaRipristinoPeriferica(int) override {}
    void AddPerifericaSeIcona(int, int) override {}
    void ScriviRigaCentrale(int, int, int, int) override {}
    void AggiornaViste() override {}
    void CollegaViste() override {}
    void AggiornaNodo(int) override {}
    void TrasmettiListeCentrali() override {}
};

Smistamento smistamento;
Rvx rvx;
Centrali centrali;

// The delivered event code table, read once from a codevent.mdb made in the run's folder.
const QVector<events::RecordCodEvento>& TabellaCodici() {
    static const QVector<events::RecordCodEvento> tabella = [] {
        const QList<platform::dao::Schema> schemi = events::SchemiEventi();
        FUZZ_CHECK(!schemi.isEmpty());
        FUZZ_CHECK(platform::dao::CreateFromSchema(core::PathDati + schemi.first().FileName, schemi.first()));
        events::LoadCodEventi();
        FUZZ_CHECK(events::MaxCodEvento == core::NumTipiEvento);
        return events::CodiciEvento;
    }();
    return tabella;
}

// ---- panels ----------------------------------------------------------------------------------

panels::RecordSensore Sensore(int numero, int settore) {
    panels::RecordSensore s;
    s.NumSensore = numero;
    s.NTipo = 1;
    s.Settore = settore;
    s.Livello = numero % 3;
    return s;
}

// A panel with `sensori` sensors spread over its first two sectors (every third one without a
// description, so the Tarvesco texts may teach one), its remote-command inputs and outputs.
panels::RecordPeriferica& Pannello(int servId, int codice, int tipo, std::initializer_list<int> settori,
                                   int sensori) {
    panels::RecordPeriferica p;
    panels::clearperiferica(servId, codice, p);
    p.tipo = tipo;
    panels::DimensionaPeriferica(p);
    p.descrizione = QStringLiteral("Pannello %1-%2").arg(servId).arg(codice);
    for (int k = 0; k <= panels::MaxSettori; ++k)
        p.Settori[k].Attivo = false;
    p.Settori[0].Attivo = !panels::HaSettori(tipo);
    for (const int k : settori)
        p.Settori[k].Attivo = true;
    p.NumSensori = sensori;
    p.Sensori.resize(sensori + 1);
    for (int i = 1; i <= sensori; ++i) {
        p.Sensori[i] = Sensore(i, 1 + i % 2);
        if (i % 3 != 0) p.Sensori[i].Descrizione = QStringLiteral("Zona %1").arg(i);
    }
    // Inputs 141..145: none, remote command 3, following the panel, remote command 7 (a fault of
    // the configuration, reported once), disabled.
    p.IngressiAusiliari = true;
    p.Ausiliare[2].Numero = 3;
    p.Ausiliare[3].SegueCentrale = true;
    p.Ausiliare[4].Numero = 7;
    p.Ausiliare[5].Abilitato = false;
    p.AbilitaReleCentrale = true;
    for (int r = 1; r <= 3; ++r)
        p.ListaRele[r].Abilitato = true;
    // Slot-based panels: slot 1 of eight sensors, slot 2 of two lines of two modules.
    p.NumSlot = panels::NumSlotTipo(tipo);
    for (int s = 1; s <= 2 && s <= p.NumSlot; ++s) {
        panels::RecordSlot& slot = p.Slot[s];
        slot.Tipo = s - 1;
        for (int i = 1; i <= 8; ++i)
            slot.Sensori[i] = Sensore(i, 1);
        for (int l = 1; l <= 2 && s == 2; ++l) {
            for (int m = 1; m <= 2; ++m) {
                panels::RecordModulo& modulo = slot.Linee[l].Moduli[m];
                modulo.NumSensori = 4;
                modulo.Sensori.resize(5);
                for (int i = 1; i <= 4; ++i)
                    modulo.Sensori[i] = Sensore(i, 1);
            }
        }
    }
    // Zone-list panels: zones 1 and 12 of two elements, actuations 1 and 3.
    if (panels::IsVendrasol(tipo)) {
        for (const int numero : {1, 12}) {
            panels::RecordZonaElementi z;
            z.NumZona = numero;
            z.IdxZona = p.NumZone + 1;
            z.NumElementi = 2;
            z.Elementi = {panels::RecordSensore{}, Sensore(1, 1), Sensore(2, 1)};
            p.Zone.resize(p.NumZone + 1);
            p.Zone.append(z);
            ++p.NumZone;
        }
        for (const int numero : {1, 3}) {
            panels::RecordAttuazione a;
            a.IdAttuazione = numero;
            a.IdxAttuazione = p.NumAttuazioni + 1;
            p.Attuazioni.resize(p.NumAttuazioni + 1);
            p.Attuazioni.append(a);
            ++p.NumAttuazioni;
        }
    }
    panels::ListaPeriferiche.resize(panels::NumPeriferiche + 1);
    p.IndiceLista = panels::NumPeriferiche + 1;
    panels::ListaPeriferiche.append(p);
    return panels::ListaPeriferiche[++panels::NumPeriferiche];
}

// ---- links -----------------------------------------------------------------------------------

// A serial line of `slot` slots; `codici` are the panels in slots 1, 2, ... (0 an empty slot).
void Linea(const char* tipo, int slot, std::initializer_list<int> codici) {
    links::RecordSeriale l;
    links::InitSeriale(l);
    l.Tipo = QString::fromLatin1(tipo);
    l.IdSeriale = links::Links.NumSeriali + 1;
    l.Porta = l.IdSeriale;
    for (int i = 1; i <= slot; ++i) {
        links::RecordPerifericaSeriale s;
        links::InitPerifericaSeriale(s, l.IdSeriale, i);
        links::AggiungiVoce(l.Slot, l.NumSlot, s);
    }
    int i = 1;
    for (const int codice : codici) {
        if (codice > 0) l.Slot[i].CodPeriferica = codice;
        ++i;
    }
    links::AggiungiVoce(links::Links.Seriali, links::Links.NumSeriali, l);
}

void Scheda(links::TipoLink tipo, int idScheda, int codice) {
    links::RecordSchedaETH s;
    links::InitSchedaETH(s);
    s.Tipo = links::CodiceTipoLink(tipo);
    s.IdScheda = idScheda;
    s.CodPeriferica = codice;
    const auto lista = links::SchedeDelTipo(links::Links, tipo);
    links::AggiungiVoce(*lista.Voci, *lista.Num, s);
}

void Connessione(int tipo, int servId, std::initializer_list<int> codici) {
    links::RecordConnessione c;
    links::InitConnessione(c, tipo);
    c.ServId = servId;
    for (const int codice : codici) {
        links::RecordPerifericaTerminale v;
        v.CodPeriferica = codice;
        links::AggiungiVoce(c.Periferiche, c.NumPeriferiche, v);
    }
    if (tipo == links::ConnMonitor)
        links::AggiungiVoce(links::Links.Monitor, links::Links.NumMonitor, c);
    else
        links::AggiungiVoce(links::Links.Slave, links::Links.NumSlave, c);
}

int NodoDi(links::TipoLink tipo, int linea = 0) {
    for (int n = 1; n <= links::NumNodiLinks; ++n)
        if (links::NodiLinks[n].Tipo == tipo && (linea == 0 || links::NodiLinks[n].Id == linea)) return n;
    Fallito("the station has the node", __FILE__, __LINE__);
}

// What the decoders change outside the station's records. The station itself (panels, links,
// node states, online table) is built once and then restored from its copy.
void Azzera() {
    panelcomm::ResetBufferLinea();
    panelcomm::ResetLineaSeriale();
    panelcomm::ResetStatoCentrale();
    events::ResetGlobaliEventi();
    archive::ResetGlobaliArchivio();
    core::ResetGlobaliCore();
    links::SogliaStatoSettore = 0;
    events::CodiciEvento = TabellaCodici();
    events::MaxCodEvento = core::NumTipiEvento;
    events::MaxTipoEvento = core::NumTipiEvento;
    core::Parametri[4] = 3;  // missing answers before event 21
    core::Parametri[10] = 2; // steady records before an arming event
    core::Parametri[23] = 1; // zone rules only for the key's own sector
    righe.clear();
    nodoAtteso = 0;
    instradati = 0;
}

// The station as built, restored for every input: building it (thousands of small records)
// costs far more than the decoding of most inputs, and a copy of Qt's containers shares their
// contents until the decoders write to them. The panel list is the exception: its records are
// large, and a reading through the list's non-const accessors would copy them all, so the live
// list is never shared with its copy, and only the panels a decoder writes to (the Tarvesco
// panels, which learn zone descriptions) are restored.
struct Istantanea {
    NodiStazione Nodi;
    QVector<panels::RecordPeriferica> Periferiche;
    int NumPeriferiche = 0;
    links::RecordLinks Links;
    QVector<links::RecordNodoLinks> NodiLinks;
    int NumNodiLinks = 0;
    QVector<links::RecordStatoLink> StatoLinks;
    QVector<panelcomm::RecordCentraleOnLine> Centrali;
    int NumCentrali = 0;
};

void Costruisci(Istantanea& i) {
    panelcomm::ResetCentraliOnLine();
    links::ResetLinks();
    panels::ResetGlobaliPeriferiche();
    Azzera();

    // This station (1): the maker's panels of types 0, 1, 2 and 4 on the RVX lines and a board,
    // one panel of every other family on its line and on its board.
    Pannello(1, 101, 1, {1, 2}, 145);
    Pannello(1, 102, 2, {1, 2}, 145);
    Pannello(1, 104, 4, {}, 145);
    Pannello(1, 105, 0, {}, 145);
    Pannello(1, 111, 1, {1}, 20);
    Pannello(1, 113, 0, {}, 20);
    Pannello(1, 45, 5, {}, 0);           // Tarvesco, TVC line
    Pannello(1, 46, 3, {}, 0);           // Tarvesco, TTV board
    Pannello(1, 47, 9, {1, 2}, 128);     // Zentar expansion, ZNT line
    Pannello(1, 57, 7, {1, 3, 32}, 512); // Zentar, ZNT line
    Pannello(1, 48, 10, {1}, 60);        // Zentar, TZN board
    Pannello(1, 49, 11, {}, 0);          // Vendrasol, VDS line
    Pannello(1, 50, 11, {}, 0);          // Vendrasol, TVD board
    Pannello(1, 51, 12, {}, 16);         // radio receiver, RFT line
    Pannello(1, 56, 12, {}, 16);         // radio receiver, TRF board
    Pannello(1, 52, 1, {1, 3}, 145);     // TCP board 7
    Pannello(1, 53, 0, {}, 145);         // TCP board 8
    Pannello(1, 60, 1, {1, 2}, 20);      // behind the Slave Server
    // Servers 2 and 3, monitored.
    Pannello(2, 45, 4, {}, 145);
    Pannello(2, 46, 1, {1, 2}, 145);
    Pannello(3, 46, 9, {1, 2, 8}, 128);

    Linea("RVX", links::NumSlotRvx, {101, 102, 0, 104, 105});
    Linea("RVX", links::NumSlotRvx, {111, 0, 113});
    Linea("TVC", 4, {45});
    Linea("ZNT", 4, {47, 57});
    Linea("VDS", 4, {49});
    Linea("RFT", 4, {51});
    Scheda(links::TipoLink::TCP, 7, 52);
    Scheda(links::TipoLink::TCP, 8, 53);
    Scheda(links::TipoLink::TTV, 12, 46);
    Scheda(links::TipoLink::TZN, 12, 48);
    Scheda(links::TipoLink::TVD, 12, 50);
    Scheda(links::TipoLink::TRF, 12, 56);
    Connessione(links::ConnMonitor, 2, {45, 46});
    Connessione(links::ConnMonitor, 3, {46});
    Connessione(links::ConnSlave, 1, {60});

    links::LoadAlberoLinks();
    links::InitStatoLinks();
    for (int n = 1; n <= links::NumNodiLinks; ++n) {
        links::StatoLinks[n].Avviato = -1;
        links::StatoLinks[n].AttivitaLinea = -1;
    }
    panelcomm::LoadListaCentraliOnLine();
    FUZZ_CHECK(panelcomm::NumCentraliOnLine > 20);

    NodiStazione& nodi = i.Nodi;
    nodi.Rvx = NodoDi(links::TipoLink::RVX, 1);
    nodi.RvxHex = NodoDi(links::TipoLink::RVX, 2);
    nodi.Tvc = NodoDi(links::TipoLink::TVC);
    nodi.Znt = NodoDi(links::TipoLink::ZNT);
    nodi.Vds = NodoDi(links::TipoLink::VDS);
    nodi.Rft = NodoDi(links::TipoLink::RFT);
    nodi.Tcp = NodoDi(links::TipoLink::TCP);
    nodi.Ttv = NodoDi(links::TipoLink::TTV);
    nodi.Tzn = NodoDi(links::TipoLink::TZN);
    nodi.Tvd = NodoDi(links::TipoLink::TVD);
    nodi.Trf = NodoDi(links::TipoLink::TRF);
    nodi.Mon = NodoDi(links::TipoLink::MON);
    nodi.Slv = NodoDi(links::TipoLink::SLV);

    i.Periferiche = panels::ListaPeriferiche;
    i.Periferiche.detach();
    i.NumPeriferiche = panels::NumPeriferiche;
    i.Links = links::Links;
    i.NodiLinks = links::NodiLinks;
    i.NumNodiLinks = links::NumNodiLinks;
    i.StatoLinks = links::StatoLinks;
    i.Centrali = panelcomm::ListaCentraliOnLine;
    i.NumCentrali = panelcomm::NumCentraliOnLine;
}

// A zone description learnt since the copy: in a sensor of the panel, of a slot or of a module.
bool Appresa(const panels::RecordPeriferica& p, const panels::RecordPeriferica& copia) {
    if (!p.Sensori.isSharedWith(copia.Sensori) || p.UltimaModifica != copia.UltimaModifica) return true;
    for (int s = 1; s < p.Slot.size() && s < copia.Slot.size(); ++s) {
        for (int i = 1; i < static_cast<int>(p.Slot[s].Sensori.size()); ++i)
            if (p.Slot[s].Sensori[i].Descrizione != copia.Slot[s].Sensori[i].Descrizione ||
                p.Slot[s].Sensori[i].NTipo != copia.Slot[s].Sensori[i].NTipo)
                return true;
        for (int l = 1; l <= 2; ++l)
            for (int m = 1; m <= 2; ++m)
                if (!p.Slot[s].Linee[l].Moduli[m].Sensori.isSharedWith(
                        copia.Slot[s].Linee[l].Moduli[m].Sensori))
                    return true;
    }
    return false;
}

} // namespace

const NodiStazione& NuovaStazione() {
    static Istantanea istantanea;
    static bool costruita = false;
    if (!costruita) {
        platform::Clock::SetNow(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)));
        panelcomm::ImpostaServiziSmistamento(&smistamento);
        panelcomm::ImpostaServiziRvx(&rvx);
        panelcomm::ImpostaServiziCentrali(&centrali);
        TabellaCodici();
        // The station's panel databases are in a folder that does not exist: a learnt zone
        // description is refused by the database layer at once (and logged) instead of costing
        // a database file written and synced for nearly every input.
        core::PathDati = Cartella() + QStringLiteral("senza-dati/");
        Costruisci(istantanea);
        costruita = true;
    }
    Azzera();
    for (int p = 1; p <= istantanea.NumPeriferiche; ++p) {
        const panels::RecordPeriferica& copia = istantanea.Periferiche[p];
        if (panels::IsTarvesco(copia.tipo) && Appresa(panels::ListaPeriferiche[p], copia))
            panels::ListaPeriferiche[p] = copia;
    }
    FUZZ_CHECK(panels::NumPeriferiche == istantanea.NumPeriferiche);
    links::Links = istantanea.Links;
    links::NodiLinks = istantanea.NodiLinks;
    links::NumNodiLinks = istantanea.NumNodiLinks;
    links::StatoLinks = istantanea.StatoLinks;
    panelcomm::ListaCentraliOnLine = istantanea.Centrali;
    panelcomm::NumCentraliOnLine = istantanea.NumCentrali;
    const NodiStazione& nodi = istantanea.Nodi;
    panelcomm::ImpostaFramingLinea(nodi.Rvx, panelcomm::FramingByte);
    panelcomm::ImpostaFramingLinea(nodi.RvxHex, panelcomm::FramingHex);
    return nodi;
}

void Ricevi(int nodo, const QString& testo) {
    core::BufferTesti& b = links::StatoLinks[nodo].BufferLinea;
    if (b.Conta >= b.Dimensione) Drena(nodo);
    core::ScriviBufferTesti(b, testo);
}

void Drena(int nodo) {
    nodoAtteso = nodo;
    // A drain works to a time budget and goes on at the next tick (a slow sanitizer build reaches
    // it): the ticks go on while each takes texts out.
    core::BufferTesti& b = links::StatoLinks[nodo].BufferLinea;
    for (int prima = -1; b.Conta > 0 && b.Conta != prima;) {
        prima = b.Conta;
        panelcomm::ElaboraBufferLinea(nodo);
    }
    nodoAtteso = 0;
    // Every text is taken out, except on the kinds without a decoder.
    if (links::NodiLinks[nodo].Tipo != links::TipoLink::TRF)
        FUZZ_CHECK(links::StatoLinks[nodo].BufferLinea.Conta == 0);
}

int Instradati() {
    return instradati;
}

void FamigliaConScheda(const std::uint8_t* dati, std::size_t n, platform::drivers::Famiglia famiglia,
                       int linea, int scheda, const std::function<void(const QString&, bool)>& leggi) {
    for (const QByteArray& riga : Righe(dati, n)) {
        const QString testo = QString::fromLatin1(riga);
        platform::drivers::TestoEventoValido(famiglia, testo);
        for (const bool diScheda : {false, true})
            leggi(testo, diScheda);
        Ricevi(linea, testo);
        Ricevi(scheda, panelcomm::EtichettaFoglia(1, testo));
    }
    Drena(linea);
    Drena(scheda);
}

} // namespace fuzzsupport
