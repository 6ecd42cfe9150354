#pragma once
// The operator session: login by code and password or by personal key, logout, the login and
// logout rows (event codes 30 and 29) and printed lines, the status panel and the key reader poll.
//
// Refused logins are counted: each is logged, and after the third in a row no login is tried for
// a hold that starts at 30 s and doubles with each further refusal (at most 5 minutes); a
// successful login clears the count. Only a session that began with a key ends when the key is
// removed.
#include "operators/GlobaliOperatori.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <cstdint>

namespace operators {

constexpr int TentativiPrimaDellAttesa = 3;
constexpr qint64 AttesaInizialeMs = 30000;
constexpr qint64 AttesaMassimaMs = 300000;
constexpr int AssenzePerLogout = 4; // consecutive polls without the key that end its session

enum class EsitoLogin { Accettato, Rifiutato, InAttesa };

// The login window's Enter in the password box.
EsitoLogin VerificaLogin(const QString& codice, const QString& password);
qint64 AttesaLoginMs(); // ms left before a login is tried again; 0: none

void ProcediCambio();                     // completes a change of operator
bool CheckKeyEsatta(std::int32_t serial); // the login window's key login
void RegistraCambioOperatore();
bool RegLoginOperatore();
bool RegLogoutOperatore();
void StampaLoginOperatore();
void StampaLogoutOperatore();
// The printed lines of a login or logout in the event print layout: one of 80 columns, then the
// words that did not fit a column, under it.
QStringList FormattaRigaOperatore(const QTime& ora, const QDate& data, const QString& nome,
                                  const QString& etichetta, const QString& codice);
QString TestoBarraStato(); // what AggiornaBarraStato shows

// The operator of `codice` from operator.mdb of a server link's folder (GetDBPathLink).
bool LoadOperatoreServer(int nodo, int foglia, const QString& codice, RecordOperatore& operatore,
                         bool conDiritti);
bool LoginChiaveServer(int nodo, int foglia, std::int32_t serial);

} // namespace operators
