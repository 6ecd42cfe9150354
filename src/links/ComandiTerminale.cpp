#include "links/ComandiTerminale.h"

#include "events/ServiziEventi.h"
#include "operators/ServiziOperatori.h"
#include "panelcomm/ServiziLineeCentrali.h"

#include "core/BufferTesti.h"
#include "core/LogRaro.h"
#include "core/Utilita.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/ServiziLinks.h"
#include "links/TipiLink.h"
#include "platform/CampiFissi.h"

namespace links {

namespace {

// Digits between the head (letter, ServId, CodPeriferica) and the record flag, per letter.
int CifreDopoTestata(QChar lettera) {
    switch (lettera.unicode()) {
    case 'C':
        return 6;
    case 'H':
    case 'G':
        return 7;
    case 'A':
        return 14;
    case 'F':
        return 2;
    case 'T':
        return 12; // no flag: operator and origin always follow
    default:
        return -1;
    }
}

constexpr int InizioCampi = 6; // 0-based index of the first field after the head

// The letter is known already: its place is '.', since "H" would read as a hexadecimal digit.
QString Sagoma(QChar lettera, int cifre, QChar flag) {
    QString s(QLatin1Char('.'));
    s += QString(5 + cifre, QLatin1Char('9'));
    if (lettera == QLatin1Char('T')) return s + QStringLiteral("....9999");
    s += flag;
    return flag == QLatin1Char('1') ? s + QStringLiteral("....99999999") : s;
}

int Campo(const QString& t, int da, int cifre) {
    return *platform::LeggiCampo(t, da, cifre);
}

// The connection's panel list names the panel of the key.
bool PannelloDellaLista(const RecordConnessione& c, int key) {
    const int idx = panelcomm::ListaCentraliOnLine[key].IdxPeriferica;
    for (int i = 1; i <= c.NumPeriferiche && i < c.Periferiche.size(); ++i)
        if (c.Periferiche[i].CodPeriferica > 0 && c.Periferiche[i].IdxPeriferica == idx) return idx > 0;
    return false;
}

// The link operator may command the key's panel (and sector) in one of the categories.
bool NeiDiritti(const operators::RecordOperatore& op, int key, const QList<int>& categorie) {
    std::array<bool, operators::NumCategorie> selezione{};
    bool letta = false;
    for (const int c : categorie) {
        if (c < 0 || c >= operators::NumCategorie) continue;
        const int livello = op.Livello[static_cast<size_t>(c)];
        if (livello == 1) return true;
        if (livello != 2) continue;
        if (!letta) {
            operators::GetPermessiPeriferica(key, selezione, op);
            letta = true;
        }
        if (selezione[static_cast<size_t>(c)]) return true;
    }
    return false;
}

// Logged once a minute per link and cause: a peer that keeps sending what it may not fills no log.
void Rifiuta(int nodo, int foglia, const QString& testo, const QString& motivo) {
    core::LogRaro(nodo, foglia, QStringLiteral("command ") + core::CausaRifiuto(motivo), [&] {
        return QStringLiteral("LeggiMessaggiTerminale: a \"%1\" command for panel %2 of %3 %4-%5 refused: %6")
            .arg(testo.left(1), testo.mid(1, 5), CodiceTipoLink(TipoNodo(nodo)),
                 platform::CifreLeggibili(GetServIdLink(nodo, foglia), 2),
                 platform::CifreLeggibili(GetTermIdLink(nodo, foglia), 2), motivo);
    });
}

void EseguiComando(int nodo, int foglia, const QString& t) {
    const QChar lettera = t.isEmpty() ? QChar() : t.at(0);
    const int cifre = CifreDopoTestata(lettera);
    if (cifre < 0) return Rifiuta(nodo, foglia, t, QStringLiteral("unknown letter"));
    const QString senza = Sagoma(lettera, cifre, QLatin1Char('0')),
                  con = Sagoma(lettera, cifre, QLatin1Char('1'));
    if (platform::FuoriSagoma(t, senza) != 0 && platform::FuoriSagoma(t, con) != 0)
        return Rifiuta(nodo, foglia, t, QStringLiteral("%1 characters, not its layout").arg(t.size()));
    RecordConnessione* c = ConnessioneLink(nodo, foglia);
    if (!c || GetAbilitatoLink(nodo, foglia) == 0 || GetAccessoConsentitoLink(nodo, foglia) == 0)
        return Rifiuta(nodo, foglia, t, QStringLiteral("the peer is not admitted"));

    const int servId = Campo(t, 1, 2), codPeriferica = Campo(t, 3, 3);
    int area = 99;
    if (lettera == QLatin1Char('C')) area = Campo(t, InizioCampi, 1);
    if (lettera == QLatin1Char('G')) area = Campo(t, InizioCampi, 2);
    const int key = panelcomm::GetKeyCentrale(servId, codPeriferica, area);
    if (key <= 0) return Rifiuta(nodo, foglia, t, QStringLiteral("no such panel sector online"));
    if (!PannelloDellaLista(*c, key))
        return Rifiuta(nodo, foglia, t, QStringLiteral("not a panel of its list"));

    int comando = 0;
    switch (lettera.unicode()) {
    case 'C':
        comando = Campo(t, InizioCampi + 1, 2);
        break;
    case 'G':
        comando = Campo(t, InizioCampi + 2, 2);
        break;
    case 'T':
        comando = Campo(t, InizioCampi, 3);
        break;
    default:
        comando = Campo(t, InizioCampi, 2);
        break;
    }
    if (serviziLinks().OperatoriDefiniti() &&
        !NeiDiritti(c->Operatore, key, CategorieComandoTerminale(lettera, comando)))
        return Rifiuta(nodo, foglia, t,
                       QStringLiteral("the link operator lacks the right of command %1").arg(comando));

    // The row names the operator this station admitted on the link, and the link as origin.
    const bool registra = lettera == QLatin1Char('T') || t.at(InizioCampi + cifre) == QLatin1Char('1');
    const QString operatore = registra ? GetCodOperatoreLink(nodo, foglia) : QStringLiteral("0000");
    const int origine = registra ? GetServIdLink(nodo, foglia) * 100 + GetTermIdLink(nodo, foglia) : 0;
    switch (lettera.unicode()) {
    case 'C': {
        const int numero = Campo(t, InizioCampi + 3, 3);
        if (comando != 6)
            events::NuovoComandoInCoda(key, comando, numero, registra, operatore, origine);
        else if (numero != 0)
            events::AccodaEsclusioneTemporizzata(key, numero, registra, operatore, origine);
        break;
    }
    case 'H':
        events::NuovoComandoInCoda(key, comando, Campo(t, InizioCampi + 2, 5), registra, operatore, origine);
        break;
    case 'G':
        events::NuovoComandoInCoda(key, comando, Campo(t, InizioCampi + 4, 3), registra, operatore, origine);
        break;
    case 'F':
        events::NuovoComandoInCoda(key, comando, 0, registra, operatore, origine);
        break;
    case 'A':
        panelcomm::InviaComandoVDS(key, comando, Campo(t, InizioCampi + 9, 5), Campo(t, InizioCampi + 2, 4),
                                   Campo(t, InizioCampi + 6, 3), registra, operatore, origine);
        break;
    case 'T':
        events::AccodaTelecomando(key, comando, Campo(t, InizioCampi + 3, 3), Campo(t, InizioCampi + 6, 3),
                                  Campo(t, InizioCampi + 9, 3), operatore, origine);
        break;
    default:
        break;
    }
}

} // namespace

QList<int> CategorieComandoTerminale(QChar lettera, int comando) {
    // The panel commands of the command window and what each queues (a Zentar sector has its own
    // codes); codes shared by several commands take each one's category.
    if (lettera == QLatin1Char('T')) return {3};
    const bool zentar = lettera == QLatin1Char('G');
    switch (comando) {
    case 1:
        return {zentar ? 2 : 1};
    case 2:
        return {2};
    case 3:
        return {zentar ? 1 : 2};
    case 4:
        return {2, 9};
    case 5:
    case 63:
        return {10};
    case 6:
        return {11, 0};
    case 7:
        return {2, 12};
    case 11:
        return {3};
    case 12:
        return {4};
    case 13:
    case 54:
    case 81:
        return {5};
    default:
        // Element commands (exclusion, inclusion, value requests, resets) and the rest.
        return {0};
    }
}

void LeggiMessaggiTerminale(int nodo) {
    if (!NodoValido(nodo) || !IsLatoServer(TipoNodo(nodo))) return;
    core::BufferTesti& buffer = StatoLinks[nodo].BufferLinea;
    while (buffer.Conta > 0) {
        const panelcomm::TestoRicevuto in = panelcomm::PrendiTestoLinea(nodo);
        if (!in.Preso) break;
        EseguiComando(nodo, in.Foglia, in.Testo);
    }
}

} // namespace links
