#include "panelcomm/ComandiRvx.h"

#include "core/BufferTesti.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "links/Links.h"
#include "links/TipiLink.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/ContatoriRisposta.h"
#include "panelcomm/FrameRvx.h"
#include "panelcomm/InstradamentoComandi.h"
#include "panelcomm/LineaSeriale.h"
#include "panelcomm/ServiziRvx.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/CampiFissi.h"

namespace panelcomm {

namespace {

constexpr int Comando6 = 6;
constexpr int Comando35 = 35;
constexpr int Comando64 = 64;
constexpr int Comando71 = 71;
constexpr int ByteComando35 = 10;
constexpr int ByteComando71 = 11;
constexpr int MaxByteTesto = 255 - 48; // a module text carries byte b as the character b + 48

// What a command builder needs of its key, taken once.
struct Destinatario {
    bool ok = false;
    int nodo = 0;
    int porta = 0;       // P: the panel's address on the line, or the module's number
    int area = 0;        // A
    QVector<int> codice; // C: four bytes 0..9
    bool conSettori = false;
    int tipo = 0;
    links::TipoLink tipoLinea = links::TipoLink::Sconosciuto;
    int slot = 0;
    int codPeriferica = 0;
};

Destinatario Di(int key) {
    Destinatario d;
    if (!IsKeyValida(key)) return d;
    const RecordCentraleOnLine& k = ListaCentraliOnLine[key];
    d.nodo = k.NodoLink;
    d.porta = GetPortaCentrale(key);
    d.area = k.NumSettore > 0 ? k.NumSettore - 1 : 0;
    for (char b : GetCodiceAccessoCentrale(key))
        d.codice << static_cast<unsigned char>(b);
    const int idx = k.IdxPeriferica;
    if (idx >= 1 && idx < panels::ListaPeriferiche.size()) d.tipo = panels::ListaPeriferiche[idx].tipo;
    d.conSettori = panels::HaSettori(d.tipo);
    d.tipoLinea = k.TipoLinea;
    d.slot = k.SlotLink;
    d.codPeriferica = k.CodPeriferica;
    d.ok = d.codice.size() == 4;
    return d;
}

QVector<int> Testa(const Destinatario& d) { // A C
    return QVector<int>{d.area} + d.codice;
}

void Rifiuta(const char* routine, int key, int comando, int zona) {
    core::LogErrore(0,
                    QStringLiteral("error %1: command %2 zone %3 for %4 does not fit a frame, not sent")
                        .arg(QLatin1String(routine))
                        .arg(comando)
                        .arg(zona)
                        .arg(IsKeyValida(key) ? ListaCentraliOnLine[key].Descrizione : QString::number(key)));
}

// Serial frames S P <bytes> E; all or none.
bool Frames(const Destinatario& d, const QVector<QVector<int>>& corpi, QStringList& frames) {
    for (const QVector<int>& c : corpi) {
        const QString f = ComponiFrame(QVector<int>{d.porta} + c, FramingLinea(d.nodo));
        if (f.isEmpty()) return false;
        frames << f;
    }
    return true;
}

bool Accoda(const char* routine, int key, int comando, int zona, const QVector<QVector<int>>& corpi) {
    const Destinatario d = Di(key);
    QStringList frames;
    if (!d.ok || !Frames(d, corpi, frames)) {
        Rifiuta(routine, key, comando, zona);
        return false;
    }
    return AccodaFrames(d.nodo, frames);
}

// The digits of a zone, or nothing when the zone has more digits than the panel reads.
bool CifreZona(int tipo, int zona, QVector<int>& cifre) {
    cifre.clear();
    if (panels::IsTipo2(tipo)) {
        if (zona > 999) return false;
        cifre << zona / 100 << zona % 100 / 10 << zona % 10;
    } else {
        if (zona > 99) return false;
        cifre << zona / 10 << zona % 10;
    }
    return true;
}

// Command 6 of the maker's panels is recorded by its builder, whatever the string's operator flag:
// the exclusion window queues its zones (and zone 0 first) without one.
void Registra(int key, int zona, const QString& operatore, int origine) {
    serviziRvx().RegComandoInviato(key, Comando6, zona, operatore, origine);
}

// ---- module texts ----------------------------------------------------------------------------

int NumeroTesto(const Destinatario& d) {
    return d.tipoLinea == links::TipoLink::MON ? d.codPeriferica : d.porta;
}

bool InviaTesti(const char* routine, int key, int comando, int zona, const QVector<QVector<int>>& testi,
                bool numeroModulo = false) {
    const Destinatario d = Di(key);
    bool ok = d.ok;
    for (const QVector<int>& t : testi)
        ok = ok && !CifreInTesto(t).isEmpty();
    if (!ok) {
        Rifiuta(routine, key, comando, zona);
        return false;
    }
    bool tutti = true;
    for (const QVector<int>& t : testi)
        tutti = InviaComandoSchedaTCP(key, d.nodo, t, numeroModulo ? d.porta : NumeroTesto(d)) && tutti;
    return tutti;
}

} // namespace

// ---- the frame queue ------------------------------------------------------------------------------

bool AccodaFrame(int nodo, const QString& frame) {
    return AccodaFrames(nodo, QStringList{frame});
}

bool AccodaFrames(int nodo, const QStringList& frames) {
    if (!links::NodoValido(nodo) || links::NodiLinks[nodo].Tipo != links::TipoLink::RVX) {
        core::LogErrore(0, QStringLiteral("error AccodaFrame: node %1 is not a serial line of the maker's "
                                          "panels, command not sent")
                               .arg(nodo));
        return false;
    }
    core::BufferTesti& coda = links::StatoLinks[nodo].CodaFrame;
    const int liberi = coda.Dimensione > 0 ? coda.Dimensione - coda.Conta : 0;
    if (liberi < frames.size()) {
        core::LogErrore(
            0, QStringLiteral("error AccodaFrame: frame queue of node %1 full, command not sent").arg(nodo));
        return false;
    }
    for (const QString& f : frames)
        core::ScriviBufferTesti(coda, f);
    return true;
}

// ---- serial frames ---------------------------------------------------------------------------------

void ComponiComandoSeriale(int key, int comando, int zona, bool registra, const QString& operatore,
                           int origine) {
    if (comando == Comando6) {
        ComponiComando6Seriale(key, zona, registra, operatore, origine);
    } else if (comando == Comando35) {
        ComponiComando35Seriale(key);
    } else {
        const Destinatario d = Di(key);
        const QVector<int> t = Testa(d);
        if (comando == Comando71) {
            if (d.conSettori)
                Accoda("ComponiComandoSeriale", key, comando, zona,
                       {t + QVector<int>{Comando6}, {d.area, ByteComando71}});
            else
                Accoda("ComponiComandoSeriale", key, comando, zona,
                       {t + QVector<int>{Comando6, ByteComando71}});
        } else if (comando == Comando64) {
            ComponiComando64Seriale(key);
        } else {
            Accoda("ComponiComandoSeriale", key, comando, zona, {t + QVector<int>{comando}});
        }
    }
    if (IsKeyValida(key)) {
        const int nodo = ListaCentraliOnLine[key].NodoLink;
        if (nodo >= 1 && nodo < links::StatoLinks.size()) links::StatoLinks[nodo].ContaControllo = 0;
    }
}

void ComponiComando6Seriale(int key, int zona, bool registra, const QString& operatore, int origine) {
    const Destinatario d = Di(key);
    if (zona < 0) {
        Rifiuta("ComponiComando6Seriale", key, Comando6, zona);
        return;
    }
    if (d.conSettori) {
        if (zona == 0)
            Accoda("ComponiComando6Seriale", key, Comando6, zona, {Testa(d) + QVector<int>{Comando6}});
        else
            ComponiCifreZona(key, zona, registra, operatore, origine);
        return;
    }
    // Two digits travel in one frame: a zone of 100 or more would corrupt the tens byte.
    if (zona < 0 || zona > 99) {
        Rifiuta("ComponiComando6Seriale", key, Comando6, zona);
        return;
    }
    if (Accoda("ComponiComando6Seriale", key, Comando6, zona,
               {Testa(d) + QVector<int>{Comando6, zona / 10, zona % 10}}))
        Registra(key, zona, operatore, origine);
}

void ComponiCifreZona(int key, int zona, bool, const QString& operatore, int origine) {
    if (zona == 0) return;
    const Destinatario d = Di(key);
    QVector<int> cifre;
    if (zona < 0 || !CifreZona(d.tipo, zona, cifre)) {
        Rifiuta("ComponiCifreZona", key, Comando6, zona);
        return;
    }
    QVector<QVector<int>> corpi;
    if (core::Parametri[3] == 0) {
        for (int c : cifre)
            corpi << QVector<int>{d.area, c};
    } else {
        corpi << QVector<int>{d.area} + cifre;
    }
    if (Accoda("ComponiCifreZona", key, Comando6, zona, corpi)) Registra(key, zona, operatore, origine);
}

void ComponiComando35Seriale(int key) {
    const Destinatario d = Di(key);
    if (d.conSettori)
        Accoda("ComponiComando35Seriale", key, Comando35, 0,
               {Testa(d) + QVector<int>{Comando6}, {d.area, ByteComando35}});
    else
        Accoda("ComponiComando35Seriale", key, Comando35, 0,
               {Testa(d) + QVector<int>{Comando6, ByteComando35}});
}

void ComponiComando64Seriale(int key) {
    const Destinatario d = Di(key);
    Accoda("ComponiComando64Seriale", key, Comando64, 0, {Testa(d) + QVector<int>{'@'}});
}

void ComponiUscitaSeriale(int key, int u, int v, int w) {
    const Destinatario d = Di(key);
    Accoda("ComponiUscitaSeriale", key, u, v, {QVector<int>{0} + d.codice + QVector<int>{u, v, w + '0'}});
}

// ---- module texts ------------------------------------------------------------------------------------

QString CifreInTesto(const QVector<int>& bytes) {
    QString t;
    t.reserve(bytes.size());
    for (int b : bytes) {
        if (b < 0 || b > MaxByteTesto) return QString();
        t += QChar(static_cast<ushort>(b + '0'));
    }
    return t;
}

namespace {

// A module text to a Server leads with its three-digit number; null when that does not fit.
QString NumeroTestoMonitor(int numero, const QString& testo) {
    QString t;
    return platform::ScriviCampo(t, numero, 3) ? t + testo : QString();
}

} // namespace

bool InviaComandoSchedaTCP(int key, int nodo, const QVector<int>& bytes, int numero) {
    if (!IsKeyValida(key) || nodo < 1 || nodo >= links::NodiLinks.size()) return false;
    QString testo = CifreInTesto(bytes);
    if (testo.isEmpty()) return false;
    const links::TipoLink tipo = links::NodiLinks[nodo].Tipo;
    if (tipo == links::TipoLink::MON)
        testo = NumeroTestoMonitor(numero, testo);
    else if (!links::IsScheda(tipo) && tipo != links::TipoLink::TER)
        return false;
    if (testo.isNull()) {
        core::LogErrore(
            0, QStringLiteral("error InviaComandoSchedaTCP: module text number %1 for %2 does not fit "
                              "three digits, not sent")
                   .arg(numero)
                   .arg(ListaCentraliOnLine[key].Descrizione));
        return false;
    }
    return serviziRvx().InviaMessaggioLink(nodo, ListaCentraliOnLine[key].SlotLink, testo);
}

void ComponiComandoSchedaTCP(int key, int comando, int zona, bool registra, const QString& operatore,
                             int origine) {
    const Destinatario d = Di(key);
    const QVector<int> t = Testa(d);
    switch (comando) {
    case Comando6:
        ComponiComando6TCP(key, zona, registra, operatore, origine);
        break;
    case Comando35:
        ComponiComando35TCP(key);
        break;
    case 11:
        InviaTesti("ComponiComandoSchedaTCP", key, comando, zona, {t + QVector<int>{11, 7, zona}});
        break;
    case 31:
    case 32:
        if (zona < 0 || zona > 99) { // two digits of the output number
            Rifiuta("ComponiComandoSchedaTCP", key, comando, zona);
            break;
        }
        InviaTesti("ComponiComandoSchedaTCP", key, comando, zona,
                   {t + QVector<int>{11, 7, 0, zona / 10, zona % 10, comando == 31 ? 1 : 0, 10, 0, 0}});
        break;
    case Comando71:
        if (d.conSettori)
            InviaTesti("ComponiComandoSchedaTCP", key, comando, zona,
                       {t + QVector<int>{Comando6}, {d.area, ByteComando71}}, true);
        else
            InviaTesti("ComponiComandoSchedaTCP", key, comando, zona,
                       {t + QVector<int>{Comando6, ByteComando71}}, true);
        break;
    case Comando64:
        ComponiComando64TCP(key);
        break;
    default:
        InviaTesti("ComponiComandoSchedaTCP", key, comando, zona, {t + QVector<int>{comando}});
        break;
    }
}

void ComponiComando6TCP(int key, int zona, bool registra, const QString& operatore, int origine) {
    const Destinatario d = Di(key);
    if (zona < 0) {
        Rifiuta("ComponiComando6TCP", key, Comando6, zona);
        return;
    }
    if (d.conSettori) {
        if (zona == 0)
            InviaTesti("ComponiComando6TCP", key, Comando6, zona, {Testa(d) + QVector<int>{Comando6}});
        else
            ComponiCifreZonaTCP(key, zona, registra, operatore, origine);
        return;
    }
    if (zona < 0 || zona > 99) { // two digits in one text
        Rifiuta("ComponiComando6TCP", key, Comando6, zona);
        return;
    }
    if (InviaTesti("ComponiComando6TCP", key, Comando6, zona,
                   {Testa(d) + QVector<int>{Comando6, zona / 10, zona % 10}}))
        Registra(key, zona, operatore, origine);
}

void ComponiCifreZonaTCP(int key, int zona, bool, const QString& operatore, int origine) {
    if (zona == 0) return;
    const Destinatario d = Di(key);
    QVector<int> cifre;
    if (zona < 0 || !CifreZona(d.tipo, zona, cifre)) {
        Rifiuta("ComponiCifreZonaTCP", key, Comando6, zona);
        return;
    }
    if (InviaTesti("ComponiCifreZonaTCP", key, Comando6, zona, {QVector<int>{d.area} + cifre}))
        Registra(key, zona, operatore, origine);
}

void ComponiComando35TCP(int key) {
    const Destinatario d = Di(key);
    if (d.conSettori)
        InviaTesti("ComponiComando35TCP", key, Comando35, 0,
                   {Testa(d) + QVector<int>{Comando6}, {d.area, ByteComando35}});
    else
        InviaTesti("ComponiComando35TCP", key, Comando35, 0,
                   {Testa(d) + QVector<int>{Comando6, ByteComando35}});
}

void ComponiComando64TCP(int key) {
    const Destinatario d = Di(key);
    InviaTesti("ComponiComando64TCP", key, Comando64, 0, {Testa(d) + QVector<int>{'@'}});
}

// ---- the answer check --------------------------------------------------------------------------------

void ControllaRisposteComandi(int nodo) {
    if (nodo < 1 || nodo >= links::StatoLinks.size()) return;
    for (int key = 1; key <= NumCentraliOnLine && key < ListaCentraliOnLine.size(); ++key) {
        if (!IsKeyValida(key) || ListaCentraliOnLine[key].NodoLink != nodo) continue;
        for (const ContatoreRisposta& c : MappaContatoriRisposta()) {
            if (links::StatoLinks[nodo].CodaFrame.Conta != 0) return;
            const int conta = ListaCentraliOnLine[key].*c.Contatore;
            if (conta <= 0 || (c.RinvioSoloSenzaRisposta && IsEventoAttivoKey(key, c.EventoRisposta)))
                continue;
            if (conta == 1) {
                ListaCentraliOnLine[key].*c.Contatore = 0;
                core::LogErrore(0, c.Comando == 1 ? 282 : 281, 0, ListaCentraliOnLine[key].Descrizione);
            } else {
                ListaCentraliOnLine[key].*c.Contatore = conta - 1;
                serviziRvx().NuovoComandoInCoda(key, c.Comando, 0, false, QString(), 0);
            }
        }
    }
}

// ---- routers -------------------------------------------------------------------------------------------

namespace {

void Instrada(int key, int comando, void (*seriale)(int), void (*modulo)(int)) {
    if (!IsKeyValida(key)) return;
    const links::TipoLink tipo = ListaCentraliOnLine[key].TipoLinea;
    if (links::IsLatoTerminale(tipo)) {
        // The Server that owns the line sends it: a "C" text, not frames nothing would send.
        InviaComandoCentrale(key, comando, 0, false, QString(), 0);
    } else if (tipo == links::TipoLink::TCP || tipo == links::TipoLink::TER) {
        modulo(key);
    } else if (tipo == links::TipoLink::RVX) {
        seriale(key);
    } else {
        core::LogErrore(0, QStringLiteral("error InviaComando%1: %2 is not on a line of the maker's panels, "
                                          "not sent")
                               .arg(comando)
                               .arg(ListaCentraliOnLine[key].Descrizione));
    }
}

} // namespace

void InviaComando35(int key) {
    Instrada(key, Comando35, ComponiComando35Seriale, ComponiComando35TCP);
}

void InviaComando64(int key) {
    Instrada(key, Comando64, ComponiComando64Seriale, ComponiComando64TCP);
}

} // namespace panelcomm
