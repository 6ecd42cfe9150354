// corvel-schermata FILE.png: writes what the display of $DISPLAY shows into FILE.png.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

// Grabs the primary screen through Qt, saves it as a PNG and prints the size of the picture. It
// returns 2 for wrong arguments and 1 when the grab or the save fails.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList argomenti = QGuiApplication::arguments();
    if (argomenti.size() != 2 || argomenti[1].startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: corvel-schermata FILE.png (the screen of $DISPLAY)\n");
        return 2;
    }
    QScreen* schermo = QGuiApplication::primaryScreen();
    // With no screen the pixmap stays null, so one check covers that and a failed grab.
    const QPixmap immagine = schermo ? schermo->grabWindow(0) : QPixmap();
    if (immagine.isNull() || !immagine.save(argomenti[1], "PNG")) {
        std::fprintf(stderr, "corvel-schermata: cannot grab the screen into %s\n", qPrintable(argomenti[1]));
        return 1;
    }
    std::printf("%s: %dx%d\n", qPrintable(argomenti[1]), immagine.width(), immagine.height());
    return 0;
}
