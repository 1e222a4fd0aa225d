#pragma once
// The image library's "Select Image..." dialog as the file services use it.
// The program uses ImageLibraryPicker (the library's C interface); tests pass
// a fake.
#include <QString>

namespace qv::projects {

class ImagePicker
{
public:
    virtual ~ImagePicker() = default;
    // Called once, before the first pick: the application title and folder.
    virtual void init(const QString &title, const QString &folder) = 0;
    // Runs the dialog; true when an image was chosen.
    virtual bool execute() = 0;
    // Valid after a true execute().
    virtual QString fileName() = 0;
    virtual int fileSize() = 0;
    virtual int pixWidth() = 0;
    virtual int pixHeight() = 0;
};

class ImageLibraryPicker : public ImagePicker
{
public:
    void init(const QString &title, const QString &folder) override;
    bool execute() override;
    QString fileName() override;
    int fileSize() override;
    int pixWidth() override;
    int pixHeight() override;
};

} // namespace qv::projects
