#pragma once
// The dialog's settings under the caller's key,
// "Software/Oxbrin/<title>/ImgDlgSettings", in the same hive as the main
// program's settings. Missing or unreadable values give the defaults.
#include <QString>
#include <optional>

namespace qv {
class Registry;
}

namespace qv::imagelib {

struct ImgDlgSettings
{
    // Placement; a missing value keeps the design size, centred.
    std::optional<int> left, top, width, height;
    QString lastPath;                                 // default: the caller's folder
    QString lastColor = QStringLiteral("clBtnFace");  // preview background, by name
    QString lastFile;
    int lastFilter = 0;
    int viewState = 2;                                // 0 icon, 1 list, 2 details
    bool proportional = true;
};

QString imgDlgSettingsKey(const QString &appTitle);
ImgDlgSettings readImgDlgSettings(const Registry &registry, const QString &appTitle, const QString &appDir);
// False when the hive could not be written.
bool writeImgDlgSettings(Registry &registry, const QString &appTitle, const ImgDlgSettings &settings);

} // namespace qv::imagelib
