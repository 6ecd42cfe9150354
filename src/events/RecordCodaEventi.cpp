#include "events/RecordCodaEventi.h"

#include "events/OraeData.h"
#include "events/StatiEvento.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "platform/CampiFissi.h"

namespace events {

namespace {

using platform::ScriviCampo;

constexpr int LunghezzaIdentita = 8; // "#" + 2 + 3 + 2

// The field at index `da`, `cifre` wide; 0 and false when it cannot be read.
bool LeggiNumero(QStringView t, qsizetype da, int cifre, int& n) {
    const auto v = platform::LeggiCampo(t, da, cifre);
    n = v.value_or(0);
    return v.has_value();
}

bool TipoValido(QChar t) {
    return t == QLatin1Char('N') || t == QLatin1Char('R') || t == QLatin1Char('U');
}

// The text built last and the record it reads back as: the queue hands a new record to its
// consumer at once, which then reads the very text just built.
struct UltimoComposto {
    QString Testo;
    RecordCodaEventi Letto;
};
UltimoComposto ultimo;

} // namespace

bool ComponiRecordCodaEventi(const RecordCodaEventi& r, QString& testo) {
    if (!TipoValido(r.Tipo) || r.CodiceElemento.size() != 7 || r.OraeData.size() != LunghezzaOraeData)
        return false;
    QString t;
    t.reserve(LunghezzaRecordCodaEventi + LunghezzaIdentita);
    t += r.Tipo;
    bool ok = ScriviCampo(t, r.Codice, 3) && ScriviCampo(t, r.Key, 3);
    t += r.CodiceElemento;
    ok = ok && ScriviCampo(t, r.Extra, 3);
    t += r.OraeData;
    t += r.Stato;
    if (ok && r.HaIdentita) {
        t += QLatin1Char('#');
        ok = ScriviCampo(t, r.ServId, 2) && ScriviCampo(t, r.CodPeriferica, 3) &&
             ScriviCampo(t, r.NumSettore, 2);
    }
    if (!ok) return false;
    testo = t;
    ultimo.Testo = t;
    ultimo.Letto = r;
    if (!r.HaIdentita) ultimo.Letto.ServId = ultimo.Letto.CodPeriferica = ultimo.Letto.NumSettore = 0;
    return true;
}

bool LeggiRecordCodaEventi(const QString& testo, RecordCodaEventi& r) {
    if (testo.isSharedWith(ultimo.Testo) && !testo.isEmpty()) {
        r = ultimo.Letto;
        return true;
    }
    r = RecordCodaEventi{};
    if (testo.size() < LunghezzaRecordCodaEventi) return false;
    const QStringView t(testo);
    bool ok = TipoValido(t[0]);
    r.Tipo = t[0];
    ok &= LeggiNumero(t, 1, 3, r.Codice);
    ok &= LeggiNumero(t, 4, 3, r.Key);
    r.CodiceElemento = t.mid(7, 7).toString();
    ok &= LeggiNumero(t, 14, 3, r.Extra);
    r.OraeData = t.mid(17, 16).toString();
    r.Stato = t[33];
    if (testo.size() >= LunghezzaRecordCodaEventi + LunghezzaIdentita && t[34] == QLatin1Char('#')) {
        r.HaIdentita = LeggiNumero(t, 35, 2, r.ServId) && LeggiNumero(t, 37, 3, r.CodPeriferica) &&
                       LeggiNumero(t, 40, 2, r.NumSettore);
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
