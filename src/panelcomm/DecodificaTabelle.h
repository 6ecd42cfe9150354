#pragma once
// The message texts of QRM.MDB and the texts of the event codes 600..999 of langmorl.MDB.
#include <QString>
#include <QVector>

namespace panelcomm {

constexpr int NumMessaggiQRM = 28;
constexpr int PrimoEventoMorlivo = 600;
constexpr int NumTestiMorlivo = 400; // codes 600..999

extern QVector<QString> MessaggiQRM;        // 1..28; "11111111" until loaded
extern QVector<QString> TestiEventiMorlivo; // index = code - 600

// Row i of table MessaggiQRM gives text i; a Null keeps the default. Errors are logged and
// leave the defaults.
void LoadMessaggiQRM();
void SaveMessaggiQRM();
// The texts of one language (column "outputevid" + the language number) for codes 600..999.
void LoadMorlivo(int lingua);

void ResetTabelleDecodifica(); // tests: the defaults

} // namespace panelcomm
