/*
 * Builds a fixed-size About dialog with a painted gradient banner carrying the title, the title
 * and build version as centred labels, a clickable address label, read-only credits text and an OK
 * button. The address label has no click signal. An event filter installed on it turns a
 * left-button release into Label2Click, which opens the address through TDataExt::OpenWithShell.
 */
#include "settings/frmabout.h"

#include "settings/dataext.h"
#include "settings/programversion.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

const char kCredits[] =
    "Quorvane is an editor for people who write web pages by hand.\n"
    "\n"
    "It is built with the Qt toolkit, whose widgets, printing and web view "
    "carry its windows, and reads JPEG pictures through the Independent JPEG "
    "Group's library. Pages are checked and tidied by HTML Tidy, run as an "
    "outside program.\n"
    "\n"
    "The highlighting engine, the assistants and the project services are "
    "Quorvane's own.\n"
    "\n"
    "Thanks to everyone who reported faults and suggested improvements.";

// The banner across the top: the title on a band in the splash's colours.
QPixmap bannerPicture(const QString &title, qreal devicePixelRatio)
{
    // The banner is drawn in 400 by 60 logical pixels, while the pixmap is allocated at size times
    // the ratio. At a ratio of 2 it holds 800 by 120 device pixels and stays sharp.
    const QSize size(400, 60);
    QPixmap picture(size * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, size.width(), 0);
    band.setColorAt(0, QColor(43, 52, 64));
    band.setColorAt(1, QColor(119, 136, 153));
    painter.fillRect(QRect(QPoint(0, 0), size), band);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(30);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The text is inset 18 pixels from each side and vertically centred on the band.
    painter.drawText(QRect(18, 0, size.width() - 36, size.height()), Qt::AlignVCenter | Qt::AlignLeft, title);
    return picture;
}

} // namespace

TfrmAbout::TfrmAbout(const QString &title, const QString &makerAddress, QWidget *parent)
    : QDialog(parent), m_address(makerAddress)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QLatin1String("About ") + title);
    // The fixed width matches the banner's 400 pixels, so the band spans the dialog.
    setFixedSize(400, 283);

    auto *banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("Image1"));
    banner->setFixedSize(400, 60);
    // The pixel ratio is taken from the dialog once, at construction.
    banner->setPixmap(bannerPicture(title, devicePixelRatioF()));

    auto *label1 = new QLabel(title, this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setAlignment(Qt::AlignCenter);
    QFont titleFont(QStringLiteral("Tahoma"), 12);
    titleFont.setBold(true);
    label1->setFont(titleFont);

    auto *version = new QLabel(VersionLine(BuildVersion()), this);
    version->setObjectName(QStringLiteral("LabVersion"));
    version->setAlignment(Qt::AlignCenter);

    m_link = new QLabel(makerAddress, this);
    m_link->setObjectName(QStringLiteral("Label2"));
    m_link->setAlignment(Qt::AlignCenter);
    QPalette linkColour = m_link->palette();
    linkColour.setColor(QPalette::WindowText, Qt::blue);
    m_link->setPalette(linkColour);
    m_link->setCursor(Qt::PointingHandCursor);
    // QLabel emits no click signal, so the dialog filters the label's mouse events itself.
    m_link->installEventFilter(this);

    auto *memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette face = memo->palette();
    // The text area's base is painted in the button colour so the credits blend into the dialog
    // face.
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    memo->setPalette(face);
    memo->setPlainText(QString::fromUtf8(kCredits));

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setDefault(true);
    // Closing any way counts as cancel: the box has nothing to hand back.
    connect(ok, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    // No side margins on the outer layout lets the banner reach both edges; the body gets its own
    // margins.
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(banner);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 4, 12, 0);
    body->addWidget(label1);
    body->addWidget(version);
    body->addWidget(m_link);
    // Stretch factor 1 gives the credits all the height the other rows leave.
    body->addWidget(memo, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addStretch(1);
    body->addLayout(buttons);
    layout->addLayout(body, 1);
}

void TfrmAbout::Label2Click()
{
    TDataExt::OpenWithShell(m_address);
}

bool TfrmAbout::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on the label acts; every other event goes on to QDialog.
    if (watched == m_link && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Label2Click();
        // Returning true consumes the release so the label does nothing further with it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace qv
