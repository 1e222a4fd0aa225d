/*
 * Fills a combo box with a swatch entry for each named colour, then None, then Custom.... Each
 * colour entry's data holds the colour as qint32; Custom... holds none. setColor selects an entry
 * quietly and adds a hex-captioned one for an unnamed colour. entryChosen turns a user's pick into
 * m_color and colorChanged, opening the colour dialog for Custom....
 */
#include "settings/easycolorbox.h"

#include "editor/editorcolors.h"
#include "platform/dialogservice.h"

#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>

namespace qv {

namespace {

using highlight::TColor;

QIcon swatch(TColor color, const QPalette &palette)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QColor shown = qColorOf(color, palette);
    // When qColorOf gives no valid colour, as for None, the swatch is only a frame crossed by a
    // diagonal stroke.
    if (shown.isValid())
        painter.fillRect(pixmap.rect(), shown);
    painter.setPen(palette.color(QPalette::WindowText));
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    if (!shown.isValid())
        painter.drawLine(0, pixmap.height() - 1, pixmap.width() - 1, 0);
    return QIcon(pixmap);
}

// "clMoneyGreen" is listed as "MoneyGreen".
QString captionOf(const char *name)
{
    const QString text = QString::fromLatin1(name);
    return text.startsWith(QLatin1String("cl")) ? text.mid(2) : text;
}

QString hexCaption(TColor color)
{
    return QColor(highlight::colorRed(color), highlight::colorGreen(color), highlight::colorBlue(color)).name();
}

} // namespace

TEasyColorBox::TEasyColorBox(QWidget *parent) : QComboBox(parent)
{
    setMaxVisibleItems(16);
    // The longest names ("GradientInactiveCaption") need not widen the dialog.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    for (const highlight::ColorIdent &ident : highlight::ColorIdents())
        addColorEntry(ident.Value, captionOf(ident.Name));
    addColorEntry(highlight::clNoColor, QStringLiteral("None"));
    addItem(QStringLiteral("Custom..."));
    setCurrentIndex(indexOfColor(m_color));
    connect(this, &QComboBox::currentIndexChanged, this, &TEasyColorBox::entryChosen);
}

int TEasyColorBox::addColorEntry(TColor color, const QString &caption)
{
    // Entries of colours without a name go just before "Custom...".
    const int at = count() > 0 && itemData(customEntry()).isNull() ? customEntry() : count();
    insertItem(at, swatch(color, palette()), caption, QVariant::fromValue(qint32(color)));
    return at;
}

int TEasyColorBox::indexOfColor(TColor color) const
{
    for (int i = 0; i < count(); ++i) {
        const QVariant data = itemData(i);
        if (!data.isNull() && data.value<qint32>() == color)
            return i;
    }
    return -1;
}

void TEasyColorBox::setColor(TColor color)
{
    // Blocking signals keeps the index change and any added entry from reaching entryChosen, so
    // setColor never emits colorChanged.
    const QSignalBlocker quiet(this);
    m_color = color;
    int index = indexOfColor(color);
    if (index < 0)
        index = addColorEntry(color, hexCaption(color));
    setCurrentIndex(index);
}

void TEasyColorBox::entryChosen(int index)
{
    if (index < 0)
        return;
    if (index != customEntry()) {
        m_color = itemData(index).value<qint32>();
        emit colorChanged(m_color);
        return;
    }
    const std::optional<QColor> chosen = DialogService::chooseColor(window(), qColorOf(m_color, palette()));
    if (!chosen) {
        // A cancelled dialog reselects the previous colour's entry, leaving Custom... unselected
        // without a signal.
        setColor(m_color);
        return;
    }
    setColor(highlight::rgbColor(chosen->red(), chosen->green(), chosen->blue()));
    emit colorChanged(m_color);
}

} // namespace qv
