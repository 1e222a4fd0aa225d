/*
 * A one-pick image chooser dialog: the constructor builds and wires every control once, and
 * LoadSettings then restores placement, folder, filter, panel colour, view and the last file. A
 * pick reaches loadFile either from the file list (ListSelectItem) or from a typed name
 * (previewTypedName, takeTypedName). loadFile clears the old pick, reads the picture and stores
 * its path, size and dimensions, then refreshes the status panels, the preview and the OK button.
 * FitImage lays out the preview again whenever the panel resizes, the proportional box toggles, a
 * picture loads or the dialog is shown. m_cancelled is true from construction, each show and
 * reject, and is cleared only by Button2Click just before accept.
 */
#include "imagelib/frmcont.h"
#include "imagelib/filetypefilters.h"
#include "imagelib/fitimage.h"
#include "imagelib/imgdlgsettings.h"
#include "imagelib/pathshortening.h"
#include "imagelib/pictureloader.h"
#include "imagelib/shellcombo.h"
#include "imagelib/shelllist.h"
#include "imagelib/vclcolornames.h"
#include "platform/dialogservice.h"
#include "platform/registry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace qv::imagelib {

namespace {

// The window title and the title of every message box.
const QString Caption = QStringLiteral("Select Image...");
// Fixed pixel widths of the status panels: path, bytes, width, height; panel 0's width less 8 is
// the room given to shortenPath.
constexpr int StatWidths[4] = {250, 120, 80, 80};

// parent must not be null: its style supplies the standard icon.
QToolButton *makeToolButton(QWidget *parent, const char *name, QStyle::StandardPixmap icon, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

} // namespace

TfrmCont::TfrmCont(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmCont"));
    buildForm();
    // The dialog counts as cancelled until Button2Click clears this.
    m_cancelled = true;
}

TfrmCont::~TfrmCont() = default;

void TfrmCont::buildForm()
{
    setWindowTitle(Caption);
    // The design size (560 by 400) is both the start size and the smallest size, and LoadPlacement
    // never resizes below it.
    setMinimumSize(DesignWidth, DesignHeight);
    resize(DesignWidth, DesignHeight);

    // Left: "Look in:" over the file list.
    auto *PBrowse = new QWidget(this);
    PBrowse->setObjectName(QStringLiteral("PBrowse"));
    auto *lookIn = new QLabel(QStringLiteral("Look in:"), PBrowse);
    Combo = new ShellCombo(PBrowse);
    Combo->setObjectName(QStringLiteral("Combo"));
    lookIn->setBuddy(Combo);
    List = new ShellList(PBrowse);
    List->setObjectName(QStringLiteral("List"));
    auto *browseLayout = new QVBoxLayout(PBrowse);
    browseLayout->setContentsMargins(0, 0, 0, 0);
    browseLayout->addWidget(lookIn);
    browseLayout->addWidget(Combo);
    browseLayout->addWidget(List, 1);

    // Right: the tool bar over the preview panel.
    auto *tools = new QWidget(this);
    ToolButton1 = makeToolButton(tools, "ToolButton1", QStyle::SP_FileDialogToParent, QStringLiteral("Up one folder"));
    ToolButton2 = makeToolButton(tools, "ToolButton2", QStyle::SP_FileDialogNewFolder, QStringLiteral("Create new folder"));
    ToolButton3 = makeToolButton(tools, "ToolButton3", QStyle::SP_FileDialogDetailedView, QStringLiteral("List type"));
    ToolButton4 = makeToolButton(tools, "ToolButton4", QStyle::SP_DesktopIcon, QStringLiteral("Image background color"));
    // ToolButton3's drop-down: item 0 Icon, 1 List, 2 Details each call SetViewState with their
    // index, and ViewItems keeps them so SetViewState can check exactly one.
    Popup = new QMenu(this);
    Popup->setObjectName(QStringLiteral("Popup"));
    const char *itemNames[3] = {"Icon1", "List1", "Details1"};
    const QString itemTexts[3] = {QStringLiteral("Icon"), QStringLiteral("List"), QStringLiteral("Details")};
    for (int state = 0; state < 3; ++state) {
        QAction *item = Popup->addAction(itemTexts[state]);
        item->setObjectName(QLatin1String(itemNames[state]));
        item->setCheckable(true);
        // state is captured by value, so each item passes its own index.
        connect(item, &QAction::triggered, this, [this, state] { SetViewState(state); });
        ViewItems[state] = item;
    }
    ToolButton3->setMenu(Popup);
    // A click on ToolButton3 opens the menu at once, which is why it has no clicked slot below.
    ToolButton3->setPopupMode(QToolButton::InstantPopup);
    auto *separator = new QFrame(tools);
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    CheckProp = new QCheckBox(QStringLiteral("Proportional Images"), tools);
    CheckProp->setObjectName(QStringLiteral("CheckProp"));
    CheckProp->setToolTip(QStringLiteral("Scale image to fit"));
    // This is the default true; LoadSettings later sets the box from the saved value with its
    // signals blocked.
    CheckProp->setChecked(m_proportional);
    auto *toolLayout = new QHBoxLayout(tools);
    toolLayout->setContentsMargins(0, 0, 0, 0);
    for (QToolButton *button : {ToolButton1, ToolButton2, ToolButton3, ToolButton4})
        toolLayout->addWidget(button);
    toolLayout->addWidget(separator);
    toolLayout->addWidget(CheckProp);
    toolLayout->addStretch(1);

    PImg = new QFrame(this);
    PImg->setObjectName(QStringLiteral("PImg"));
    PImg->setFrameShape(QFrame::Panel);
    PImg->setFrameShadow(QFrame::Sunken);
    PImg->setAutoFillBackground(true);
    PImg->setMinimumSize(100, 100);
    // eventFilter watches PImg so the picture is fitted again on every panel resize.
    PImg->installEventFilter(this);
    // The image control has no background of its own, so the panel colour
    // shows around and through the picture.
    Image = new QLabel(PImg);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setAlignment(Qt::AlignCenter);
    Image->setAttribute(Qt::WA_TranslucentBackground);

    auto *right = new QVBoxLayout;
    right->addWidget(tools);
    right->addWidget(PImg, 1);

    auto *top = new QHBoxLayout;
    top->addWidget(PBrowse, 1);
    top->addLayout(right, 1);

    // Below: name, type and the buttons.
    EditName = new QLineEdit(this);
    EditName->setObjectName(QStringLiteral("EditName"));
    ComboExt = new QComboBox(this);
    ComboExt->setObjectName(QStringLiteral("ComboExt"));
    // Combo item i is fileTypeFilters()[i], so SetFilter and the saved lastFilter index into the
    // same list.
    for (const FileTypeFilter &filter : fileTypeFilters())
        ComboExt->addItem(filter.text);
    Button1 = new QPushButton(QStringLiteral("Cancel"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Not auto-default, so Enter goes to the default OK button rather than to Cancel.
    Button1->setAutoDefault(false);
    Button2 = new QPushButton(QStringLiteral("OK"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setDefault(true);
    auto *fileNameLabel = new QLabel(QStringLiteral("File name:"), this);
    fileNameLabel->setBuddy(EditName);
    auto *typeLabel = new QLabel(QStringLiteral("Files of type:"), this);
    typeLabel->setBuddy(ComboExt);
    auto *bottom = new QGridLayout;
    bottom->addWidget(fileNameLabel, 0, 0);
    bottom->addWidget(EditName, 0, 1);
    bottom->addWidget(typeLabel, 1, 0);
    bottom->addWidget(ComboExt, 1, 1);
    bottom->addWidget(Button1, 0, 2);
    bottom->addWidget(Button2, 1, 2);
    bottom->setColumnStretch(1, 1);

    Stat = new QStatusBar(this);
    Stat->setObjectName(QStringLiteral("Stat"));
    for (int i = 0; i < 4; ++i) {
        StatPanels[i] = new QLabel(Stat);
        StatPanels[i]->setObjectName(QStringLiteral("StatPanel%1").arg(i));
        StatPanels[i]->setFixedWidth(StatWidths[i]);
        Stat->addWidget(StatPanels[i]);
    }

    auto *form = new QVBoxLayout(this);
    form->addLayout(top, 1);
    form->addLayout(bottom);
    form->addWidget(Stat);

    // Both a click and keyboard selection in the list end in ListSelectItem.
    connect(List, &ShellList::itemSelected, this, &TfrmCont::ListSelectItem);
    // A double-clicked file is the one meant: OK, as long as it could be read.
    connect(List, &ShellList::fileActivated, this, [this](const QString &path) {
        // Only a file loadFile accepted is stored in m_fileName, so double-clicking an unreadable
        // file does nothing here.
        if (path == m_fileName)
            Button2Click();
    });
    // Keeps the "Look in:" combo showing the list's folder.
    connect(List, &ShellList::folderChanged, Combo, &ShellCombo::setFolder);
    // One reporter for folders the list fails to open itself and for combo picks the list rejects.
    const auto reportFolder = [this](const QString &path) {
        DialogService::messageBox(this, QStringLiteral("Cannot open the folder \"%1\".").arg(path), Caption,
                                  MsgIcon::Error, BtnOk);
    };
    connect(List, &ShellList::folderCannotBeOpened, this, reportFolder);
    connect(Combo, &ShellCombo::folderChosen, this, [this, reportFolder](const QString &path) {
        if (!List->setFolder(path))
            reportFolder(path);
    });
    // textEdited fires only for user edits, not for setText, so names put in by showName never
    // count as typed.
    connect(EditName, &QLineEdit::textEdited, this, [this] {
        m_nameTyped = true;
        previewTypedName();
        updateOkButton();
    });
    // Also fires when LoadSettings changes the index; it calls SetFilter itself as well, since an
    // unchanged index emits nothing.
    connect(ComboExt, &QComboBox::currentIndexChanged, this, &TfrmCont::SetFilter);
    connect(CheckProp, &QCheckBox::toggled, this, &TfrmCont::CheckPropClick);
    connect(ToolButton1, &QToolButton::clicked, this, &TfrmCont::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmCont::ToolButton2Click);
    connect(ToolButton4, &QToolButton::clicked, this, &TfrmCont::ToolButton4Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmCont::reject);
    connect(Button2, &QPushButton::clicked, this, &TfrmCont::Button2Click);

    // Until LoadSettings runs, m_lastColor holds its default name, so the panel starts in that
    // colour.
    setPanelColor(colorFromVclName(m_lastColor, palette(), palette().color(QPalette::Button)));
    // With no pick yet, the panels show "Width:" and "Height:" with no numbers, and OK is
    // disabled.
    UpdateStatus();
    updateOkButton();
}

void TfrmCont::LoadPlacement(const ImgDlgSettings &settings)
{
    // With no primary screen, the design rectangle at the origin stands in for the available area.
    QRect area(0, 0, DesignWidth, DesignHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    QRect placement(0, 0, DesignWidth, DesignHeight);
    // Start centred on the available area; each saved field overrides only its own part, so a
    // saved width alone keeps the centred left edge and grows to the right.
    placement.moveCenter(area.center());
    if (settings.left)
        placement.moveLeft(*settings.left);
    if (settings.top)
        placement.moveTop(*settings.top);
    if (settings.width)
        placement.setWidth(*settings.width);
    if (settings.height)
        placement.setHeight(*settings.height);
    // expandedTo keeps the minimum: a saved 300 by 200 opens as 560 by 400.
    resize(placement.size().expandedTo(minimumSize()));
    move(placement.topLeft());
}

void TfrmCont::LoadSettings()
{
    // Read under m_appTitle with m_appDir passed along, so setAppTitle and setAppDir must come
    // before this call.
    const ImgDlgSettings settings = readImgDlgSettings(Registry(), m_appTitle, m_appDir);
    LoadPlacement(settings);
    m_lastPath = settings.lastPath;
    m_lastColor = settings.lastColor;
    m_lastFile = settings.lastFile;
    m_proportional = settings.proportional;
    m_viewState = settings.viewState;

    // A saved index outside the list gives -1, which SetFilter ignores, so the list keeps whatever
    // masks it had.
    const bool known = settings.lastFilter >= 0 && settings.lastFilter < ComboExt->count();
    ComboExt->setCurrentIndex(known ? settings.lastFilter : -1);
    SetFilter(ComboExt->currentIndex());

    setPanelColor(colorFromVclName(m_lastColor, palette(), palette().color(QPalette::Button)));
    {
        // Blocked so toggled does not call CheckPropClick; m_proportional is already set above.
        const QSignalBlocker blocker(CheckProp);
        CheckProp->setChecked(m_proportional);
    }
    // A remembered folder that is gone gives way to the caller's folder
    // (where the page lies), as when nothing was remembered.
    if (!List->setFolder(m_lastPath) && !List->setFolder(m_appDir))
        List->showDefaultFolder();
    // Only an existing regular file is tried; a successful load also fills the preview and status.
    if (!m_lastFile.isEmpty() && QFileInfo(m_lastFile).isFile()) {
        // A remembered file that cannot be read any more is forgotten quietly,
        // so it cannot spoil every later pick.
        QString error;
        if (loadFile(m_lastFile, &error))
            showName(QFileInfo(m_lastFile).fileName());
        else
            m_lastFile.clear();
    }
    setWindowTitle(Caption);
}

bool TfrmCont::SaveSettings()
{
    ImgDlgSettings settings;
    // The current position and size; LoadPlacement takes each back next time.
    settings.left = pos().x();
    settings.top = pos().y();
    settings.width = width();
    settings.height = height();
    settings.lastPath = m_lastPath;
    settings.lastColor = m_lastColor;
    settings.lastFile = m_lastFile;
    // -1 when nothing is selected; LoadSettings treats that as an unknown filter.
    settings.lastFilter = ComboExt->currentIndex();
    settings.viewState = m_viewState;
    settings.proportional = m_proportional;
    Registry registry;
    return writeImgDlgSettings(registry, m_appTitle, settings);
}

qint32 TfrmCont::FileSize() const
{
    // Clamped, e.g. a 3221225472-byte file reports 2147483647.
    return qint32(std::min<qint64>(m_fileSize, std::numeric_limits<qint32>::max()));
}

void TfrmCont::showEvent(QShowEvent *event)
{
    // Each show starts as cancelled, so a dialog shown again reports a pick only if OK is pressed
    // again.
    m_cancelled = true;
    if (List->folder().isEmpty())
        List->showDefaultFolder();
    // LoadSettings only stores m_viewState; here it reaches the list and the checked menu item.
    SetViewState(m_viewState);
    QDialog::showEvent(event);
    // After the base handler, so the fit uses PImg's size as it is shown.
    FitImage();
}

bool TfrmCont::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == PImg && event->type() == QEvent::Resize)
        FitImage();
    // The base result is returned, so the resize event still reaches PImg.
    return QDialog::eventFilter(watched, event);
}

void TfrmCont::clearPick()
{
    // All pick fields are cleared together, so status and OK never show a mix of old and new.
    m_picture = QImage();
    Image->clear();
    m_fileName.clear();
    m_fileSize = 0;
    m_pixWidth = 0;
    m_pixHeight = 0;
}

bool TfrmCont::loadFile(const QString &path, QString *error)
{
    // Cleared first, so a failed load leaves no earlier picture, size or dimensions behind.
    clearPick();
    LoadedPicture picture = loadPicture(path);
    if (!picture.ok()) {
        *error = picture.error;
        UpdateStatus();
        updateOkButton();
        return false;
    }
    // Size and dimensions come from the file just read, whatever its format,
    // so they can never belong to a picture chosen before it.
    m_fileName = path;
    m_picture = picture.image;
    m_pixWidth = m_picture.width();
    m_pixHeight = m_picture.height();
    // The size comes from disk; if the path is no regular file, m_fileSize stays 0 from clearPick.
    FileSizeText();
    UpdateStatus();
    FitImage();
    updateOkButton();
    return true;
}

void TfrmCont::ListSelectItem(const QString &path, bool isFolder)
{
    // Recorded so selectAsUser can tell whether the list's selection already reached this slot.
    m_lastSelected = path;
    if (isFolder) {
        clearPick();
        UpdateStatus();
        updateOkButton();
        return;
    }
    const QFileInfo info(path);
    // The folder is remembered even when the load fails; m_lastFile changes only on success.
    m_lastPath = info.absolutePath();
    showName(info.fileName());
    QString error;
    if (loadFile(path, &error)) {
        m_lastFile = path;
    } else {
        DialogService::messageBox(this, error, Caption, MsgIcon::Error, BtnOk);
    }
    // Repaints at once rather than waiting for the event loop.
    Image->repaint();
}

void TfrmCont::selectAsUser(const QString &path)
{
    const QFileInfo info(path);
    if (isListableFolder(info.absolutePath()))
        List->setFolder(info.absolutePath());
    // Cleared, then compared: if selectPath made the list emit itemSelected for this path,
    // ListSelectItem already ran synchronously; otherwise it is called here so the pick happens
    // anyway.
    m_lastSelected.clear();
    List->selectPath(info.absoluteFilePath());
    if (m_lastSelected != info.absoluteFilePath())
        ListSelectItem(info.absoluteFilePath(), info.isDir());
}

void TfrmCont::UpdateStatus()
{
    // The path is shortened to fit the panel's width less 8 pixels.
    StatPanels[0]->setText(shortenPath(m_fileName, StatPanels[0]->fontMetrics(), StatWidths[0] - 8));
    // With no pick, bytes is blank and width and height show their labels only.
    if (m_fileName.isEmpty())
        StatPanels[1]->clear();
    else
        StatPanels[1]->setText(QStringLiteral("Bytes:%1").arg(m_fileSize));
    StatPanels[2]->setText(QStringLiteral("Width:") + (m_fileName.isEmpty() ? QString() : QString::number(m_pixWidth)));
    StatPanels[3]->setText(QStringLiteral("Height:") + (m_fileName.isEmpty() ? QString() : QString::number(m_pixHeight)));
}

void TfrmCont::FileSizeText()
{
    const QFileInfo info(m_fileName);
    if (info.isFile())
        m_fileSize = info.size();
}

void TfrmCont::FitImage()
{
    // Without a picture the label is blank and its geometry is left as it was.
    if (m_picture.isNull()) {
        Image->clear();
        return;
    }
    // Example, proportional: a 200 by 100 picture in a 150 by 150 panel must fit 140 by 140;
    // widths 200, 179, 161, 144, 129 and heights 100, 89, 80, 71, 63 give 129 by 63 at (10, 43).
    const ImagePlacement placement = fitImage(m_picture.size(), PImg->size(), m_proportional);
    Image->setGeometry(placement.rect);
    if (placement.stretch) {
        // A picture shrunk to 0 by 0 in a tiny panel shows nothing instead of being scaled to an
        // empty size.
        if (placement.rect.isEmpty())
            Image->clear();
        else
            Image->setPixmap(QPixmap::fromImage(m_picture.scaled(placement.rect.size(), Qt::IgnoreAspectRatio,
                                                                 Qt::SmoothTransformation)));
    } else {
        // Not proportional: the rect is the panel less 5 each side, and the unscaled picture is
        // centred by the label's alignment.
        Image->setPixmap(QPixmap::fromImage(m_picture));
    }
}

void TfrmCont::SetFilter(int index)
{
    const QList<FileTypeFilter> &filters = fileTypeFilters();
    // -1 (no selection) and out-of-range indexes change nothing, and m_filterIndex keeps the last
    // valid one.
    if (index < 0 || index >= filters.size())
        return;
    m_filterIndex = index;
    List->setMasks(filters.at(index).masks);
}

void TfrmCont::SetViewState(int state)
{
    m_viewState = state;
    // Any state other than 0 or 1 shows details; only a state from 0 to 2 checks a menu item.
    const ShellList::ViewStyle style = state == 0 ? ShellList::IconView
                                     : state == 1 ? ShellList::ListView
                                                  : ShellList::DetailsView;
    List->setViewStyle(style);
    for (int i = 0; i < 3; ++i)
        ViewItems[i]->setChecked(i == state);
}

void TfrmCont::setPanelColor(const QColor &color)
{
    QPalette pal = PImg->palette();
    // The Window role is what autoFillBackground paints; it shows through the translucent image
    // label.
    pal.setColor(QPalette::Window, color);
    PImg->setPalette(pal);
}

void TfrmCont::updateOkButton()
{
    // OK needs either a loaded picture or a non-blank name the user typed; takeTypedName checks
    // the latter when OK is pressed.
    Button2->setEnabled(!m_fileName.isEmpty() || (m_nameTyped && !EditName->text().trimmed().isEmpty()));
}

void TfrmCont::showName(const QString &name)
{
    EditName->setText(name);
    // A name the dialog showed itself is not taken again by takeTypedName.
    m_nameTyped = false;
}

QFileInfo TfrmCont::typedFile() const
{
    // A name in the folder shown, or a path of its own.
    const QString base = List->folder().isEmpty() ? m_lastPath : List->folder();
    // A relative name resolves against the shown folder, or m_lastPath when none is shown; an
    // absolute path stays as it is, and backslashes become slashes first.
    return QFileInfo(QDir(base).absoluteFilePath(QDir::fromNativeSeparators(EditName->text().trimmed())));
}

void TfrmCont::previewTypedName()
{
    if (EditName->text().trimmed().isEmpty())
        return;
    const QFileInfo info = typedFile();
    // Returns early for names that are not existing files and for the file already loaded, so
    // typing does not reload it on each keystroke.
    if (!info.isFile() || info.absoluteFilePath() == m_fileName)
        return;
    // A file that is no picture shows nothing; OK tells why.
    QString error;
    loadFile(info.absoluteFilePath(), &error);
}

bool TfrmCont::takeTypedName()
{
    const QString typed = EditName->text().trimmed();
    // Nothing typed: OK goes on with the list's pick.
    if (!m_nameTyped || typed.isEmpty())
        return true;
    const QFileInfo info = typedFile();
    // A folder is opened and the name cleared; the dialog stays open either way.
    if (info.isDir()) {
        if (List->setFolder(info.absoluteFilePath()))
            showName(QString());
        else
            DialogService::messageBox(this, QStringLiteral("Cannot open the folder \"%1\".").arg(info.absoluteFilePath()),
                                      Caption, MsgIcon::Error, BtnOk);
        updateOkButton();
        return false;
    }
    if (!info.isFile()) {
        DialogService::messageBox(this, QStringLiteral("Cannot find the file \"%1\".").arg(info.absoluteFilePath()),
                                  Caption, MsgIcon::Error, BtnOk);
        return false;
    }
    // Taken exactly as a list click; it counts only if loadFile accepted this path.
    selectAsUser(info.absoluteFilePath());
    return m_fileName == info.absoluteFilePath();
}

void TfrmCont::Button2Click()
{
    // A name typed into "File name:" is taken first: a folder opens, a file
    // is picked as if clicked in the list.
    if (!takeTypedName())
        return;
    // OK with no readable pick does nothing.
    if (m_fileName.isEmpty())
        return;
    // Cleared before SaveSettings and accept, so Cancelled() is false once the dialog closes.
    m_cancelled = false;
    SaveSettings();
    accept();
}

void TfrmCont::reject()
{
    // Reached by Cancel, Escape and the close button alike.
    m_cancelled = true;
    QDialog::reject();
}

void TfrmCont::pressOk()
{
    // click() runs Button2Click with all its checks; while OK is disabled it does nothing.
    Button2->click();
}

void TfrmCont::pressCancel()
{
    Button1->click();
}

void TfrmCont::ToolButton1Click()
{
    List->goUp();
}

void TfrmCont::ToolButton2Click()
{
    QString error;
    // An empty returned path means the folder was not created, and error says why.
    if (List->createNewFolder(&error).isEmpty())
        DialogService::messageBox(this, error, Caption, MsgIcon::Error, BtnOk);
}

void TfrmCont::ToolButton4Click()
{
    // The colour dialog opens at the panel's current colour.
    const QColor current = PImg->palette().color(QPalette::Window);
    if (const std::optional<QColor> chosen = DialogService::chooseColor(this, current)) {
        // Stored as a colour name for SaveSettings; a cancelled colour dialog changes nothing.
        m_lastColor = vclNameOfColor(*chosen);
        setPanelColor(*chosen);
    }
}

void TfrmCont::CheckPropClick(bool checked)
{
    // The preview is fitted again at once under the new mode.
    m_proportional = checked;
    FitImage();
}

} // namespace qv::imagelib
