/*
 * Builds a fixed-size frameless splash window of white labels on a grey raised panel, centres it
 * on the primary screen, and records it in a guarded global pointer that frmSplash() returns.
 * Loading code calls setProgress to change the info label and paint at once, because no event loop
 * runs yet. Closing the window deletes it, after which the pointer reads null.
 */
#include "app/frmsplash.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScreen>

namespace qv {

namespace {
// A QPointer clears itself when the form is destroyed, so frmSplash() gives null once
// WA_DeleteOnClose has deleted it, not a dangling pointer.
QPointer<TfrmSplash> g_splash;

// Colours go through palettes: a style sheet would build the style-sheet
// machinery before the main window exists.
void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    // Copying the widget's palette and changing one role keeps every other role as it was.
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

QLabel *whiteLabel(QWidget *parent, const QString &text, const QString &family, int pixelSize)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    QFont font(family);
    font.setPixelSize(pixelSize);
    label->setFont(font);
    setColour(label, QPalette::WindowText, Qt::white);
    return label;
}
} // namespace

TfrmSplash *frmSplash()
{
    return g_splash;
}

TfrmSplash::TfrmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    // Set first, so frmSplash() finds the form from construction on; a second form would replace
    // the pointer.
    g_splash = this;
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Splash Screen"));
    // Closed by the main window once it has shown; nobody reads it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(406, 171);
    setAutoFillBackground(true);
    setColour(this, QPalette::Window, Qt::black);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PSplash"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    // The panel covers the whole 406 by 171 window, so its grey fill is what shows.
    panel->setGeometry(0, 0, 406, 171);
    panel->setAutoFillBackground(true);
    setColour(panel, QPalette::Window, QColor(119, 136, 153));

    auto *picture = whiteLabel(panel, QStringLiteral("Quorvane"), QStringLiteral("Verdana"), 40);
    picture->setObjectName(QStringLiteral("ImgSplash"));
    picture->setGeometry(3, 3, 400, 60);

    m_spInfo = whiteLabel(panel, QStringLiteral("Loading ...please wait."), QStringLiteral("Verdana"), 13);
    m_spInfo->setObjectName(QStringLiteral("SpInfo"));
    m_spInfo->setWordWrap(true);
    m_spInfo->setGeometry(6, 80, 395, 17);

    auto *notice = whiteLabel(panel, QStringLiteral("Copyright \u00a9 Oxbrin"), QStringLiteral("Tahoma"), 11);
    // Centres the 257-pixel label: (406 - 257) / 2 is 74 by integer division, leaving 74 pixels
    // left and 75 right.
    notice->setGeometry((406 - 257) / 2, 128, 257, 14);
    auto *address = whiteLabel(panel, QStringLiteral("www.oxbrin.example"), QStringLiteral("Tahoma"), 11);
    address->setGeometry((406 - 257) / 2, 144, 257, 14);

    // Subtracting the form's own centre from the screen's puts the two centres together; with no
    // primary screen the form stays where the system placed it.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmSplash::setProgress(const QString &text)
{
    m_spInfo->setText(text);
    // No event loop runs yet: let the window appear, then paint it now.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

} // namespace qv
