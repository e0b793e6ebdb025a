// Sliders, pictures, the class popup and the image (thumbnail) popup.
#pragma once

#include "Framework/Base/QXCOMPtr.h"
#include "Framework/UI/QXControl.h"
#include "Quadrix/UIInterfaces.h"

namespace QXFC::QXUI
{
class QXSliderCtrl : public QXControl
{
public:
    explicit QXSliderCtrl(int32_t id) : QXControl(id) {}
    ~QXSliderCtrl() override;
    virtual bool CreateControl(QXDialog* dialog, int32_t initial);

    int32_t GetSliderValue() const;
    void SetSliderValue(int32_t value);
    void SetSliderLiveUpdate(bool liveUpdate);
};

class QXPictureCtrl : public QXControl
{
public:
    explicit QXPictureCtrl(int32_t id) : QXControl(id) {}
    ~QXPictureCtrl() override;
    // An image control showing the image file at `path`.
    virtual bool CreateControl(QXDialog* dialog, const TXString& path);
    // An empty picture of a size.
    virtual bool CreateControl(QXDialog* dialog, int width, int height);

    void SetImage(const TXString& path);
    void SetImage(const QXCOMPtr<Quadrix::UI::IIcon>& icon);
};

// A popup of the drawing's classes.
class QXChooseClassPopupCtrl : public QXControl
{
public:
    explicit QXChooseClassPopupCtrl(int32_t id) : QXControl(id) {}
    ~QXChooseClassPopupCtrl() override;
    virtual bool CreateControl(QXDialog* dialog, short width);

    // -1 when nothing is selected or the host writes nothing.
    short GetSelectedIndex() const;
    void SelectIndex(uint32_t index);
    void GetSelectedClass(TXString& out) const;
    void InsertProposedClass(const TXString& name);
    // Selects the class of a name, listing it as a proposed class first when
    // the drawing lacks it and the popup does not list it.
    void SetSelectedClass(const TXString& name);
};

// An image popup of drawing objects or resource images. Indexes count from 0
// here and from 1 in the host.
class QXThumbnailPopupCtrl : public QXControl
{
public:
    explicit QXThumbnailPopupCtrl(int32_t id) : QXControl(id) {}
    ~QXThumbnailPopupCtrl() override;
    virtual bool CreateControl(QXDialog* dialog);

    void AddImage(intptr_t object);
    void AddImageFromResource(int32_t list, uint32_t index);
    void RemoveAllImages();
    bool RemoveItem(uint32_t index);
    bool SelectItem(uint32_t index);
    bool SelectItem(intptr_t object);
    // -1 when the object is not in the popup.
    int32_t GetObjectItemIndex(intptr_t object) const;
    int32_t GetItemsCount() const;
    intptr_t GetItemObject(uint32_t index) const;
    int32_t GetSelectedItemIndex() const;
    intptr_t GetSelectedItem() const;
};
} // namespace QXFC::QXUI
