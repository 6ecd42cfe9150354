#pragma once
// The panels of one line: frames in, answers out, and the instructions of the control channel.
// No I/O here: the program moves the bytes and the lines.
#include "CodecPannello.h"
#include "PannelloSimulato.h"

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <map>

namespace simpanel {

struct EsitoIstruzione {
    QStringList Righe;    // the answer: "OK", "ERR <why>", or status lines then "OK"
    QByteArray DaInviare; // bytes for the line (garbage)
    bool Esci = false;
};

class Simulatore {
public:
    Simulatore(Framing f, const QList<ConfigPannello>& pannelli);

    Framing ModoFraming() const { return framing_; }
    PannelloSimulato* Pannello(int slot);

    // Log lines of what is received and sent; access codes never appear in them.
    void ImpostaLog(std::function<void(const QString&)> log) { log_ = std::move(log); }
    // Runs a callback after a delay (output pulses); the program gives a timer, tests run it.
    void ImpostaPianificatore(std::function<void(int ms, std::function<void()>)> p) {
        pianifica_ = std::move(p);
    }

    QByteArray Ricevi(const QByteArray& bytes); // bytes from the line; returns the answers to send
    EsitoIstruzione Istruzione(const QString& riga);

    // A long noise (garbage with a piece size) goes out a piece at a time, between the answers:
    // the next piece, empty once it has all gone.
    QByteArray PezzoDisturbo();
    bool DisturboInCorso() const { return disturboRestante_ > 0; }

    static QString Grammatica(); // the instructions, for --help
    // A script that drives the panels (the demo's scenario) asks this before each round.
    bool ScenarioInPausa() const { return scenarioInPausa_; }

private:
    QByteArray Gestisci(const QByteArray& trama);
    void Log(const QString& s) const;
    EsitoIstruzione Esegui(const QStringList& p);

    Framing framing_;
    LettoreTrame lettore_;
    int scartatiNotati_ = 0;
    std::map<int, PannelloSimulato> pannelli_; // by slot
    quint32 semeDisturbo_ = 1;
    qint64 disturboRestante_ = 0; // bytes of the long noise not sent yet
    qint64 disturboTotale_ = 0;
    int pezzoDisturbo_ = 0;
    bool disturboGrezzo_ = false;
    bool scenarioInPausa_ = false;
    std::function<void(const QString&)> log_;
    std::function<void(int, std::function<void()>)> pianifica_;
};

} // namespace simpanel
