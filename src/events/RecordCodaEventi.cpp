#include "events/RecordCodaEventi.h"

#include "events/OraeData.h"
#include "events/StatiEvento.h"
#include "panelcomm/ServiziLineeCentrali.h"

namespace events {

namespace {

constexpr int LunghezzaIdentita = 8; // "#" + 2 + 3 + 2

QString Cifre(int n, int larghezza) {
    return QStringLiteral("%1").arg(n, larghezza, 10, QLatin1Char('0'));
}

bool Entro(int n, int massimo) {
    return n >= 0 && n <= massimo;
}

// Digits only, read as a number; false for anything else.
bool LeggiNumero(QStringView t, int& n) {
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            n = 0;
            return false;
        }
    n = t.toInt();
    return !t.isEmpty();
}

bool TipoValido(QChar t) {
    return t == QLatin1Char('N') || t == QLatin1Char('R') || t == QLatin1Char('U');
}

} // namespace

bool ComponiRecordCodaEventi(const RecordCodaEventi& r, QString& testo) {
    if (!TipoValido(r.Tipo) || !Entro(r.Codice, MaxNumeroRecord) || !Entro(r.Key, MaxNumeroRecord) ||
        !Entro(r.Extra, MaxNumeroRecord) || r.CodiceElemento.size() != 7 ||
        r.OraeData.size() != LunghezzaOraeData)
        return false;
    QString t;
    t.reserve(LunghezzaRecordCodaEventi + LunghezzaIdentita);
    t += r.Tipo;
    t += Cifre(r.Codice, 3);
    t += Cifre(r.Key, 3);
    t += r.CodiceElemento;
    t += Cifre(r.Extra, 3);
    t += r.OraeData;
    t += r.Stato;
    if (r.HaIdentita && Entro(r.ServId, 99) && Entro(r.CodPeriferica, 999) && Entro(r.NumSettore, 99))
        t += QLatin1Char('#') + Cifre(r.ServId, 2) + Cifre(r.CodPeriferica, 3) + Cifre(r.NumSettore, 2);
    testo = t;
    return true;
}

bool LeggiRecordCodaEventi(const QString& testo, RecordCodaEventi& r) {
    r = RecordCodaEventi{};
    if (testo.size() < LunghezzaRecordCodaEventi) return false;
    const QStringView t(testo);
    bool ok = TipoValido(t[0]);
    r.Tipo = t[0];
    ok &= LeggiNumero(t.mid(1, 3), r.Codice);
    ok &= LeggiNumero(t.mid(4, 3), r.Key);
    r.CodiceElemento = t.mid(7, 7).toString();
    ok &= LeggiNumero(t.mid(14, 3), r.Extra);
    r.OraeData = t.mid(17, 16).toString();
    r.Stato = t[33];
    if (testo.size() >= LunghezzaRecordCodaEventi + LunghezzaIdentita && t[34] == QLatin1Char('#')) {
        r.HaIdentita = LeggiNumero(t.mid(35, 2), r.ServId) && LeggiNumero(t.mid(37, 3), r.CodPeriferica) &&
                       LeggiNumero(t.mid(40, 2), r.NumSettore);
    }
    return ok;
}

QString TestoRecord(const QString& voce) {
    return voce.left(LunghezzaRecordCodaEventi);
}

void ImpostaIdentita(RecordCodaEventi& r, int key) {
    const panelcomm::RecordCentraleOnLine* c = KeyOnLine(key);
    r.HaIdentita = c != nullptr;
    if (!c) return;
    r.ServId = c->ServId;
    r.CodPeriferica = c->CodPeriferica;
    r.NumSettore = c->NumSettore;
}

int KeyAttuale(const RecordCodaEventi& r) {
    if (!r.HaIdentita) return r.Key;
    const panelcomm::RecordCentraleOnLine* c = KeyOnLine(r.Key);
    if (c && c->ServId == r.ServId && c->CodPeriferica == r.CodPeriferica && c->NumSettore == r.NumSettore)
        return r.Key;
    const int ora = panelcomm::GetKeyCentrale(r.ServId, r.CodPeriferica, r.NumSettore);
    if (ora > 0) {
        const panelcomm::RecordCentraleOnLine* n = KeyOnLine(ora);
        // a panel without sectors answers with its one key whatever the sector asked
        if (n && n->NumSettore == r.NumSettore) return ora;
    }
    return c ? -1 : r.Key;
}

} // namespace events
