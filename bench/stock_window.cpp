// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// The game's window written plainly with Qt's stock widgets, as anyone
// would write it without a toolkit layer of their own: the same client size
// (792 wide, as tall as the work area),
// background, texts, pictures and layout at start-up, and the same things
// moving while it idles (the prompt blinking twice a second, one character
// of the credits line ten times a second). Nothing reacts to the pupil; it
// is the reference the game's start-up, memory and idle CPU are held
// against, beside the bare window.
//
// It reads its pictures from the current directory, as the game does (the
// benchmark starts it in bitmaps/), its window icon from icons/ there, and
// sets its texts in the game's face, Wine's Tahoma, which it registers
// from the system's files as a plain Qt program would: by their paths,
// unchanged (the game corrects the face's line metrics in a copy of its
// own first, so its labels are 13 pixels tall where these are 11). The
// glyphs' background colour is masked out, as the game's buttons do. Its
// background is the game's, RGB 250, 250, 170, so the same probe pixels
// find its first frame.
#include <QApplication>
#include <QBitmap>
#include <QComboBox>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <array>

namespace {

const QColor Background(250, 250, 170);
constexpr int Pitch = 51; // tile origins lie 51 pixels apart, the first 51 from the corner
constexpr int Tile = 50;

const char* const Instructions =
    "Vašim cílem je vytvořit takový sled jednoduchých povelů pro psa, aby našel kost náhodně pohozenou v prostoru.\n"
    " \n"
    "Psa však šlo naučit jen dva elementární povely:\n"
    "- otočit doleva\n"
    "- krok vpřed\n"
    " \n"
    "Máte tedy k dispozici tyto dva povely a můžete je několikrát vhodně použít v nabídce jednotlivých max. 16 "
    "povelů.\n"
    " \n"
    "Po zapsání sledu všech povelů můžete tlačítkem s označením \"Spustit sekvenci povelů (spuštění programu)\" "
    "spustit automatické provádění sledu Vámi vytvořených povelů. Pes bude na povely poslušně\n"
    "reagovat. Pokud bude Vámi napsaný sled povelů správný, pes najde svou kost, jinak zůstane bezradně stát "
    "nebo uteče z pole a celé pole následně zčervená.\n"
    " \n"
    "Podaří-li se Vám psa úspěšně navést, kost uchopí do tlamy a celé pole se zezelená.";

const char* const Commentary =
    "Nejprve vytvořte sled příkazu tak, aby jste dostali psa co nejrychleji na políčko, kde je kost. "
    "Až budete hotovi a přesvědčení o správnosti povelů,\n"
    "můžete sekvenci spustit buď automaticky zeleným tlačítkem označeným trojúhelníčkem "
    "(jednotlivé kroky se budou provádět v nastaveném časovém\n"
    "sledu), nebo můžete spouštět jednotlivé povely samostatně (krokovat program) zeleným tlačítkem "
    "označeným trojúhelníčkem s čárkou vpravo (krokování).";

const QString Credits = QStringLiteral("Kubraz 2026: naprogramuj si psa!");

// The window's own drawing: the red pointer beside the first command box
// and the credits line, one more character on every step.
class Window : public QWidget {
public:
    void Step()
    {
        shown_ = shown_ % Credits.size() + 1;
        update(QRect(0, height() - 53, width(), 53));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(Qt::red);
        for (int i = 0; i <= 4; ++i)
            painter.drawLine(345 - i, 63 - i, 345 - i, 63 + i - 1);
        painter.setFont(QFont(QStringLiteral("Courier New"), 8));
        painter.setPen(Qt::black);
        for (int i = 0; i < shown_; ++i)
            painter.drawText(width() / 2 - 230 + 13 * (i + 1), height() - 33, Credits.mid(i, 1));
    }

private:
    int shown_ = 0;
};

// The game's face, regular and bold, from Debian's Wine fonts; where they
// are missing, Liberation Sans, the game's stand-in. Returns its family.
QString RegisterFace()
{
    const std::array<std::array<const char*, 2>, 2> faces{
        {{"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"},
         {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
          "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"}}};
    for (const auto& files : faces) {
        QString family;
        for (const char* file : files) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
            if (id >= 0 && family.isEmpty())
                family = QFontDatabase::applicationFontFamilies(id).value(0);
        }
        if (!family.isEmpty())
            return family;
    }
    return QApplication::font().family();
}

// A glyph with its background, the colour of its bottom left pixel, masked
// out.
QPixmap Glyph(const QString& file)
{
    QPixmap glyph(file);
    if (!glyph.isNull()) {
        const QImage image = glyph.toImage();
        glyph.setMask(QBitmap::fromImage(image.createMaskFromColor(image.pixel(0, image.height() - 1))));
    }
    return glyph;
}

QLabel* Label(QWidget* parent, int left, int top, const QString& text, QFont font = QApplication::font(),
              const QColor& colour = Qt::black)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QFont Font(int points, bool bold)
{
    QFont font = QApplication::font();
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

// A tile: its row's grey with a black outline, and a sprite when it has one.
QLabel* TileAt(QWidget* parent, int row, int col, const QString& sprite)
{
    QPixmap face(Tile, Tile);
    const int grey = 200 - 20 * row;
    face.fill(QColor(grey, grey, grey));
    if (!sprite.isEmpty()) {
        QPainter painter(&face);
        painter.drawPixmap(0, 0, QPixmap(sprite));
    }
    {
        QPainter painter(&face);
        painter.setPen(Qt::black);
        painter.drawRect(0, 0, Tile - 1, Tile - 1);
    }
    auto* tile = new QLabel(parent);
    tile->setPixmap(face);
    tile->setGeometry(col * Pitch, row * Pitch, Tile, Tile);
    return tile;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QFont face(RegisterFace());
    face.setPointSize(8);
    QApplication::setFont(face);
    Window window;
    window.setWindowTitle(QStringLiteral("ANIMACE 1 - Kubraz"));
    QIcon icon;
    icon.addFile(QStringLiteral("icons/kubraz-16.png"));
    icon.addFile(QStringLiteral("icons/kubraz-32.png"));
    window.setWindowIcon(icon);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Background);
    window.setPalette(palette);
    window.setAutoFillBackground(true);

    for (int row = 1; row <= 5; ++row)
        for (int col = 1; col <= 5; ++col)
            TileAt(&window, row, col,
                   row == 5 && col == 3   ? QStringLiteral("pes dolu.bmp")
                   : row == 2 && col == 4 ? QStringLiteral("kost.bmp")
                                          : QString());

    Label(&window, 476, 8, QStringLiteral("Váš úkol:"), Font(12, true));
    QLabel* prompt = Label(&window, 358, 8, QStringLiteral("Zde vyberte:"), Font(8, true), Qt::blue);
    Label(&window, 366, 27, QStringLiteral("Sled povelů"));
    Label(&window, 224, 318, QStringLiteral("Nastavení rychlosti "));
    Label(&window, 224, 337, QStringLiteral("provádění příkazů   "));
    Label(&window, 218, 393, QStringLiteral("300 ms"));
    Label(&window, 293, 393, QStringLiteral("3 s"));
    QLabel* lost = Label(&window, 51, 27, QStringLiteral("UDĚLALI JSTE CHYBU A ZTRATILI JSTE PSA Z DOHLEDU!"),
                         Font(8, true), Qt::red);
    lost->hide();
    Label(&window, 25, 436, QStringLiteral("Komentář:"), Font(8, true));

    auto* rules = new QPlainTextEdit(QString::fromUtf8(Instructions), &window);
    rules->setGeometry(476, 51, 270, 336);
    auto* commentary = new QPlainTextEdit(QString::fromUtf8(Commentary), &window);
    commentary->setGeometry(25, 456, 721, 100);
    QPalette blue = commentary->palette();
    blue.setColor(QPalette::Text, Qt::blue);
    commentary->setPalette(blue);

    auto* speed = new QSlider(Qt::Horizontal, &window);
    speed->setRange(1, 10);
    speed->setTickPosition(QSlider::TicksBelow);
    speed->setGeometry(214, 358, 97, 45);

    const std::array<const char*, 5> glyphs{"Pocatek.bmp", "KrokZpet.bmp", "Spustit.bmp", "Zastavit.bmp",
                                            "KrokVpred.bmp"};
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        auto* button = new QToolButton(&window);
        button->setIcon(QIcon(Glyph(QString::fromLatin1(glyphs[i]))));
        button->setAutoRaise(true);
        button->setGeometry(Pitch - 3 + 28 * int(i), Pitch + 300, 28, 28);
    }

    for (int k = 1; k <= 16; ++k) {
        auto* box = new QComboBox(&window);
        box->setEditable(true);
        box->addItems({QStringLiteral("   "), QStringLiteral("krok vpřed"), QStringLiteral("otočit doleva")});
        box->setCurrentIndex(-1);
        box->setGeometry(350, Pitch + (k - 1) * 21, 85, 20);
        box->setToolTip(QStringLiteral("Zvolte jeden ze dvou nabízených příkazů"));
    }

    // The run's timer, stopped until a run; the prompt's blink; the credits.
    QTimer run;
    QTimer blink;
    QObject::connect(&blink, &QTimer::timeout, prompt, [prompt] { prompt->setVisible(!prompt->isVisible()); });
    blink.start(500);
    QTimer credits;
    QObject::connect(&credits, &QTimer::timeout, &window, [&window] { window.Step(); });
    credits.start(100);

    // As tall as the work area, as the game's window is (the credits line
    // keeps its place above the bottom): at the designed 653 rows the
    // window would hold a smaller back buffer than the one the pupil gets.
    window.resize(792, window.screen()->availableGeometry().height());
    window.move(0, 0);
    window.show();
    return app.exec();
}
