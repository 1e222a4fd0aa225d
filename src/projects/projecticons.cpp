/*
 * Draws every project-tree icon and command icon at run time with QPainter on 16 by 16 transparent
 * pixmaps. Small helpers draw shared parts such as the sheet, folder, window, disk, globe and
 * arrows. Two ordered lists of drawing functions combine them, one for the tree and one for the
 * commands, and a drawing's position in its list is the icon index callers use. ImageProjects and
 * Images16 turn each list into icons once, on their first call. Each icon defers its painting
 * through iconWhenShown. Helpers leave pen, brush, font, render hints and transforms changed on
 * the shared painter, so later steps of the same drawing inherit them.
 */
#include "projects/projecticons.h"

#include "platform/deferredicon.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace qv::projects {

namespace {

using Draw = std::function<void(QPainter &)>;

// Shared colours: the grey outline and the blue, red and green accents that several icons reuse.
const QColor kOutline(90, 90, 90);
const QColor kBlue(30, 90, 200);
const QColor kRed(200, 30, 30);
const QColor kGreen(30, 140, 50);

// Each picture is drawn when it is first shown: most sit in menus that may
// never open.
QIcon drawn(const Draw &draw)
{
    // The lambda holds its own copy of the std::function, so the drawing stays valid after drawn
    // returns.
    return iconWhenShown([draw] {
        QPixmap pixmap(16, 16);
        // A transparent fill lets only the painted parts show over menu and tree backgrounds.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        // Antialiasing starts off, so straight lines and rectangles on whole pixels stay crisp;
        // drawings that need curves call smooth.
        painter.setRenderHint(QPainter::Antialiasing, false);
        draw(painter);
        // The painter is ended before the pixmap is wrapped in an icon, so the icon holds the
        // finished picture.
        painter.end();
        return QIcon(pixmap);
    });
}

// Curves and letters read better smoothed.
void smooth(QPainter &p)
{
    // Turns smoothing on for the rest of the current drawing; no helper turns it off again.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

// A sheet of paper with a folded corner; the pictures sit on it.
void page(QPainter &p)
{
    QPainterPath sheet;
    // The outline runs across the top, cuts the corner from (10, 0.5) to (13.5, 4), then goes down
    // and back; the two lines after the path draw the fold's inner edges.
    sheet.moveTo(2, 0.5);
    sheet.lineTo(10, 0.5);
    sheet.lineTo(13.5, 4);
    sheet.lineTo(13.5, 15.5);
    sheet.lineTo(2, 15.5);
    sheet.closeSubpath();
    p.setPen(kOutline);
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.drawLine(QPointF(10, 0.5), QPointF(10, 4));
    p.drawLine(QPointF(10, 4), QPointF(13.5, 4));
}

// A short text in a bold small face, centred in rect.
void letters(QPainter &p, const QRectF &rect, const QString &text, const QColor &color, int pixelSize = 8)
{
    smooth(p);
    // Starts from the painter's current font, so the face follows the default and only size,
    // weight and width change.
    QFont font = p.font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setStretch(QFont::SemiCondensed);
    p.setFont(font);
    p.setPen(color);
    p.drawText(rect, Qt::AlignCenter, text);
}

void window(QPainter &p)
{
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::white);
    // With a one-pixel pen, an aliased drawRect covers one pixel more than its size, so 15 by 12
    // spans x 0 to 15, the full width.
    p.drawRect(0, 2, 15, 12);
    p.fillRect(1, 3, 14, 3, QColor(20, 60, 160));
}

void folder(QPainter &p)
{
    p.setPen(QColor(150, 110, 0));
    p.setBrush(QColor(240, 200, 60));
    // The back panel and its tab are drawn first, then the lighter slanted front panel over them.
    p.drawRect(0, 3, 13, 11);
    p.drawRect(0, 2, 5, 2);
    p.setBrush(QColor(255, 228, 110));
    p.drawPolygon(QPolygon({QPoint(2, 7), QPoint(15, 7), QPoint(13, 14), QPoint(0, 14)}));
}

void globe(QPainter &p, const QRect &r)
{
    smooth(p);
    p.setPen(kBlue);
    p.setBrush(QColor(120, 180, 255));
    p.drawEllipse(r);
    p.setBrush(Qt::NoBrush);
    // QRect::right() is left + width - 1, so the equator ends at right() + 1 to reach the
    // ellipse's far edge.
    p.drawLine(r.left(), r.center().y(), r.right() + 1, r.center().y());
    // The meridian ellipse is width / 2.5 wide and centred on the centre x; for the web page's
    // QRect(4, 6, 7, 7) that is 2.8 wide, starting at 7 - 1.4 = 5.6.
    p.drawEllipse(QRectF(r.center().x() - r.width() / 5.0, r.top(), r.width() / 2.5, r.height()));
}

void webPage(QPainter &p)
{
    page(p);
    globe(p, QRect(4, 6, 7, 7));
}

// A landscape in a frame: sky, a green hill and the sun.
void picture(QPainter &p, const QRect &r)
{
    // Sky fills all of r, then the hill and the sun go on top. For QRect(4, 6, 8, 7) the hill runs
    // from (4, 13) up to (7, 8) and down to (10, 13).
    p.fillRect(r, QColor(110, 170, 230));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 140, 60));
    p.drawPolygon(QPolygon({r.bottomLeft() + QPoint(0, 1), QPoint(r.left() + r.width() * 3 / 8, r.top() + 2),
                            QPoint(r.left() + r.width() * 3 / 4, r.bottom() + 1)}));
    p.setBrush(QColor(255, 220, 0));
    p.drawEllipse(r.right() - 3, r.top() + 1, 2, 2);
}

void scriptPage(QPainter &p)
{
    page(p);
    p.setPen(QColor(200, 150, 0));
    // Lines at y 5, 7, 9, 11 and 13; those with y % 4 == 1 (5, 9, 13) reach x 11, and the others
    // stop at 9, so long and short lines alternate.
    for (int y = 5; y <= 13; y += 2)
        p.drawLine(4, y, y % 4 == 1 ? 11 : 9, y);
}

void gearPage(QPainter &p)
{
    page(p);
    p.setPen(QColor(150, 110, 0));
    p.setBrush(QColor(245, 200, 30));
    p.drawEllipse(4, 6, 7, 7);
    // fillRect ignores the pen, so the two crossing bars show as unoutlined teeth around the disc
    // before the white hub is drawn.
    p.fillRect(7, 5, 2, 9, QColor(245, 200, 30));
    p.fillRect(3, 9, 9, 2, QColor(245, 200, 30));
    p.setBrush(Qt::white);
    p.drawEllipse(6, 8, 3, 3);
}

// A floppy disk with its label and shutter, its top left corner at x, y,
// size pixels wide.
void disk(QPainter &p, int x, int y, int size)
{
    p.setPen(QColor(20, 40, 110));
    p.setBrush(QColor(50, 90, 190));
    // For disk(p, 1, 1, 14): the body spans 1 to 14, the label starts at (3, 2) and is 10 by 6,
    // and the shutter starts at (4, 11) and is 8 by 3.
    p.drawRect(x, y, size - 1, size - 1);
    p.fillRect(x + 2, y + 1, size - 4, size / 2 - 1, Qt::white);
    p.fillRect(x + 3, y + size - size / 3, size - 6, size / 3 - 1, QColor(200, 200, 210));
}

// The mark of something new: a small star of four strokes around centre.
void spark(QPainter &p, const QPointF &centre)
{
    smooth(p);
    p.setPen(QPen(QColor(230, 150, 0), 1.5));
    // A vertical, a horizontal and two diagonal strokes, each drawn from centre - d to centre + d;
    // {0, 3} gives a stroke 6 pixels tall.
    const QPointF offsets[] = {{0, 3}, {3, 0}, {2, 2}, {2, -2}};
    for (const QPointF &d : offsets)
        p.drawLine(centre - d, centre + d);
}

void pencil(QPainter &p)
{
    smooth(p);
    p.setPen(QPen(QColor(120, 70, 0), 1));
    p.setBrush(QColor(250, 190, 40));
    p.drawPolygon(QPolygonF({QPointF(15, 6), QPointF(16, 7), QPointF(10, 13), QPointF(8, 14), QPointF(9, 12)}));
}

void redCross(QPainter &p, const QRectF &r, qreal width)
{
    smooth(p);
    p.setPen(QPen(kRed, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

// A bent arrow: from the right, up and over to the left (mirrored for redo).
void turnArrow(QPainter &p, bool toRight)
{
    smooth(p);
    if (toRight) {
        // Translating by 16 and then scaling x by -1 maps x to 16 - x, so the same path and head
        // draw the mirrored arrow; the transform stays for the rest of this drawing.
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    QPainterPath bend;
    bend.moveTo(13, 13);
    bend.cubicTo(14, 6, 9, 4, 4, 6.5);
    p.setPen(QPen(kBlue, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(bend);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    // The arrowhead sits at the path's end near (4, 6.5), pointing left before any mirroring.
    p.drawPolygon(QPolygonF({QPointF(1, 7), QPointF(6.5, 2.5), QPointF(7, 10.5)}));
}

void magnifier(QPainter &p, qreal x, qreal y, qreal size)
{
    smooth(p);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(QRectF(x, y, size, size));
    p.setPen(QPen(QColor(60, 60, 60), 2.5, Qt::SolidLine, Qt::RoundCap));
    // The handle runs diagonally from 0.88 to 1.45 of size; at (1, 1) with size 9 it spans about
    // (8.9, 8.9) to (14.1, 14.1).
    const qreal end = size * 1.45;
    p.drawLine(QPointF(x + size * 0.88, y + size * 0.88), QPointF(x + end, y + end));
}

void rightArrow(QPainter &p, qreal x, qreal y, const QColor &color)
{
    smooth(p);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // A shaft 3 long and 3 high, then a head from x + 3 to x + 7 reaching 4 above and below y.
    p.drawPolygon(QPolygonF({QPointF(x, y - 1.5), QPointF(x + 3, y - 1.5), QPointF(x + 3, y - 4), QPointF(x + 7, y),
                             QPointF(x + 3, y + 4), QPointF(x + 3, y + 1.5), QPointF(x, y + 1.5)}));
}

void textLines(QPainter &p, int left, int top, int bottom, bool shiftedRight)
{
    p.setPen(QColor(40, 40, 40));
    for (int y = top; y <= bottom; y += 3) {
        // The first and last lines always start at left; with shiftedRight the inner ones start 5
        // further right. For top 2 and bottom 14 the lines fall at 2, 5, 8, 11 and 14, so 5, 8 and
        // 11 are the inner ones.
        const bool inner = y != top && y != bottom;
        p.drawLine(inner && shiftedRight ? left + 5 : left, y, 15, y);
    }
}

void indentArrow(QPainter &p, bool inwards)
{
    textLines(p, 1, 2, 14, true);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    // Inwards draws a triangle pointing right, into the text; outwards draws one pointing left.
    if (inwards)
        p.drawPolygon(QPolygon({QPoint(0, 5), QPoint(4, 8), QPoint(0, 11)}));
    else
        p.drawPolygon(QPolygon({QPoint(4, 5), QPoint(0, 8), QPoint(4, 11)}));
}

const QList<Draw> &treeDrawings()
{
    // Nine drawings, whose positions 0 to 8 are the values FileImageIndex returns, 0 being the
    // category folder.
    static const QList<Draw> drawings = {
        folder,
        webPage,
        [](QPainter &p) {
            page(p);
            picture(p, QRect(4, 6, 8, 7));
        },
        [](QPainter &p) {
            page(p);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(220, 40, 40));
            p.drawEllipse(4, 5, 4, 4);
            p.setBrush(QColor(40, 170, 60));
            p.drawRect(8, 8, 4, 4);
            p.setBrush(QColor(40, 80, 220));
            p.drawPolygon(QPolygon({QPoint(4, 14), QPoint(6, 10), QPoint(8, 14)}));
        },
        [](QPainter &p) {
            page(p);
            p.setPen(QPen(QColor(140, 90, 30), 2));
            p.drawLine(11, 5, 7, 10);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(200, 30, 160));
            p.drawEllipse(4, 10, 4, 4);
        },
        scriptPage,
        gearPage,
        window,
        [](QPainter &p) {
            window(p);
            p.fillRect(2, 7, 5, 3, QColor(220, 60, 60));
            p.fillRect(8, 7, 5, 3, QColor(60, 170, 80));
            p.fillRect(2, 11, 11, 2, QColor(240, 190, 40));
        },
    };
    return drawings;
}

// By Image16, in its order.
const QList<Draw> &commandDrawings()
{
    // Each position must match its Image16 value; Images16 checks only the count against
    // Image16Count.
    static const QList<Draw> drawings = {
        // ImgNewPage: a blank sheet with a spark.
        [](QPainter &p) {
            page(p);
            spark(p, QPointF(4, 5));
        },
        folder,
        [](QPainter &p) { disk(p, 1, 1, 14); },
        [](QPainter &p) {
            disk(p, 0, 0, 13);
            pencil(p);
        },
        [](QPainter &p) {
            // The back disk is drawn first, so the front one overlaps it.
            disk(p, 4, 4, 12);
            disk(p, 0, 0, 12);
        },
        [](QPainter &p) {
            page(p);
            redCross(p, QRectF(5, 6, 6, 6), 2);
        },
        [](QPainter &p) { turnArrow(p, false); },
        [](QPainter &p) { turnArrow(p, true); },
        // ImgCut: scissors, blades up.
        [](QPainter &p) {
            smooth(p);
            p.setPen(QPen(QColor(70, 70, 70), 1.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(4.5, 1), QPointF(10, 10.5));
            p.drawLine(QPointF(11.5, 1), QPointF(6, 10.5));
            p.setPen(QPen(kRed, 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(1.5, 10, 4.5, 4.5));
            p.drawEllipse(QRectF(10, 10, 4.5, 4.5));
        },
        // ImgCopy: two sheets.
        [](QPainter &p) {
            p.setPen(kOutline);
            p.setBrush(Qt::white);
            p.drawRect(1, 1, 8, 10);
            p.drawRect(6, 5, 8, 10);
            p.setPen(QColor(120, 140, 190));
            for (int y = 8; y <= 13; y += 2)
                p.drawLine(8, y, 12, y);
        },
        // ImgPaste: a clipboard with a sheet on it.
        [](QPainter &p) {
            p.setPen(QColor(110, 70, 20));
            p.setBrush(QColor(200, 150, 80));
            p.drawRect(1, 2, 11, 13);
            p.setBrush(QColor(170, 170, 170));
            p.drawRect(4, 0, 5, 3);
            p.setPen(kOutline);
            p.setBrush(Qt::white);
            p.drawRect(6, 6, 9, 9);
            p.setPen(QColor(120, 140, 190));
            for (int y = 9; y <= 13; y += 2)
                p.drawLine(8, y, 13, y);
        },
        [](QPainter &p) { redCross(p, QRectF(3, 3, 10, 10), 2.5); },
        [](QPainter &p) { magnifier(p, 1, 1, 9); },
        [](QPainter &p) {
            magnifier(p, 0, 0, 8);
            rightArrow(p, 8, 12, kGreen);
        },
        // ImgReplace: one letter becomes another.
        [](QPainter &p) {
            letters(p, QRectF(0, 0, 8, 9), QStringLiteral("a"), QColor(60, 60, 60), 10);
            letters(p, QRectF(8, 7, 8, 9), QStringLiteral("b"), kBlue, 10);
            rightArrow(p, 3, 12.5, kGreen);
        },
        [](QPainter &p) { letters(p, QRectF(0, 0, 16, 16), QStringLiteral("<!>"), QColor(120, 40, 140), 9); },
        [](QPainter &p) {
            page(p);
            letters(p, QRectF(2, 3, 12, 12), QStringLiteral("M"), QColor(120, 40, 140), 9);
        },
        // ImgLink: two chain links.
        [](QPainter &p) {
            smooth(p);
            p.setBrush(Qt::NoBrush);
            // The link pair is rotated -45 degrees about the icon's centre so it lies diagonally;
            // the two rounded rectangles overlap between x -1 and 1.
            p.translate(8, 8);
            p.rotate(-45);
            p.setPen(QPen(kBlue, 1.8));
            p.drawRoundedRect(QRectF(-7.5, -2.5, 8.5, 5), 2.5, 2.5);
            p.setPen(QPen(QColor(80, 80, 80), 1.8));
            p.drawRoundedRect(QRectF(-1, -2.5, 8.5, 5), 2.5, 2.5);
        },
        [](QPainter &p) {
            p.setPen(kOutline);
            p.setBrush(Qt::white);
            p.drawRect(0, 2, 15, 12);
            picture(p, QRect(2, 4, 12, 9));
        },
        // ImgList: bullets and their lines.
        [](QPainter &p) {
            for (int y : {3, 8, 13}) {
                p.fillRect(1, y - 1, 3, 3, kBlue);
                p.fillRect(6, y, 9, 1, QColor(40, 40, 40));
            }
        },
        // ImgTable: a grid with a heading row.
        [](QPainter &p) {
            p.setPen(QColor(60, 60, 60));
            p.setBrush(Qt::white);
            p.drawRect(0, 1, 15, 13);
            p.fillRect(1, 2, 14, 3, QColor(120, 160, 220));
            for (int y : {5, 9})
                p.drawLine(0, y, 15, y);
            for (int x : {5, 10})
                p.drawLine(x, 1, x, 14);
        },
        // ImgForm: a text field above a button.
        [](QPainter &p) {
            p.setPen(QColor(60, 60, 60));
            p.setBrush(Qt::white);
            p.drawRect(0, 1, 15, 5);
            p.drawLine(2, 3, 2, 4);
            p.setBrush(QColor(210, 210, 210));
            p.drawRect(5, 9, 10, 5);
            p.fillRect(7, 11, 6, 2, QColor(90, 90, 90));
        },
        [](QPainter &p) { letters(p, QRectF(0, -1, 16, 16), QStringLiteral("{}"), QColor(170, 40, 160), 13); },
        // ImgTextView: a sheet of plain text.
        [](QPainter &p) {
            page(p);
            p.setPen(QColor(40, 40, 40));
            for (int y = 5; y <= 13; y += 2)
                p.drawLine(4, y, y == 9 ? 9 : 11, y);
        },
        [](QPainter &p) { globe(p, QRect(1, 1, 13, 13)); },
        // ImgColor: a swatch of four colours.
        [](QPainter &p) {
            p.fillRect(1, 1, 7, 7, QColor(220, 40, 40));
            p.fillRect(8, 1, 7, 7, QColor(250, 200, 20));
            p.fillRect(1, 8, 7, 7, QColor(40, 160, 60));
            p.fillRect(8, 8, 7, 7, QColor(40, 90, 220));
            p.setPen(QColor(60, 60, 60));
            p.setBrush(Qt::NoBrush);
            p.drawRect(0, 0, 15, 15);
        },
        [](QPainter &p) {
            picture(p, QRect(0, 0, 12, 10));
            magnifier(p, 7, 7, 6);
        },
        // ImgPrograms: a program window with a gear.
        [](QPainter &p) {
            window(p);
            smooth(p);
            p.setPen(QPen(QColor(90, 90, 90), 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(5, 7, 5, 5));
            // Eight teeth, one every 45 degrees; save and restore keep each rotation from adding
            // to the next.
            for (int a = 0; a < 360; a += 45) {
                p.save();
                p.translate(7.5, 9.5);
                p.rotate(a);
                p.drawLine(QPointF(0, 2.5), QPointF(0, 4));
                p.restore();
            }
        },
        [](QPainter &p) {
            folder(p);
            spark(p, QPointF(12, 3));
        },
        webPage,
        gearPage,
        scriptPage,
        // ImgPrint: a printer with a sheet coming out.
        [](QPainter &p) {
            p.setPen(kOutline);
            p.setBrush(Qt::white);
            p.drawRect(4, 0, 8, 6);
            p.setBrush(QColor(160, 160, 170));
            p.drawRect(0, 6, 15, 6);
            p.setBrush(Qt::white);
            p.drawRect(3, 10, 10, 5);
            p.fillRect(12, 8, 2, 1, kGreen);
        },
        [](QPainter &p) {
            smooth(p);
            p.setPen(Qt::NoPen);
            p.setBrush(kBlue);
            p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
            letters(p, QRectF(0, 0, 16, 16), QStringLiteral("?"), Qt::white, 12);
        },
        // ImgTidy: a check mark.
        [](QPainter &p) {
            smooth(p);
            p.setPen(QPen(kGreen, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(2, 8), QPointF(6, 12.5), QPointF(14, 3)}));
        },
        [](QPainter &p) { indentArrow(p, true); },
        [](QPainter &p) { indentArrow(p, false); },
    };
    return drawings;
}

QList<QIcon> drawAll(const QList<Draw> &drawings)
{
    QList<QIcon> icons;
    for (const Draw &draw : drawings)
        icons.append(drawn(draw));
    return icons;
}

} // namespace

const QList<QIcon> &ImageProjects()
{
    // Built once, on the first call; each icon still paints its pixmap only when first shown.
    static const QList<QIcon> icons = drawAll(treeDrawings());
    return icons;
}

const QList<QIcon> &Images16()
{
    static const QList<QIcon> icons = drawAll(commandDrawings());
    // Q_ASSERT is checked only in debug builds, so a list out of step with Image16Count goes
    // unnoticed in release builds.
    Q_ASSERT(icons.size() == Image16Count);
    return icons;
}

} // namespace qv::projects
