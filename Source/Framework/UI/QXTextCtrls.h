// Static texts and the integer, real-number and text edit fields.
#pragma once

#include "Framework/UI/QXControl.h"

namespace QXFC::QXUI
{
// The style of a static text; the values are the host's.
enum EStaticTextCtrlStyle : int32_t
{
    eStaticTextCtrlStyle_Regular = 0,
    eStaticTextCtrlStyle_Bold = 1,
    eStaticTextCtrlStyle_Italic = 2,
};

class QXStaticTextCtrl : public QXControl
{
public:
    explicit QXStaticTextCtrl(int32_t id) : QXControl(id) {}
    ~QXStaticTextCtrl() override;
    virtual bool CreateControl(QXDialog* dialog, const TXString& text, short width);

    void SetStyle(EStaticTextCtrlStyle style);
};

class QXEditIntegerCtrl : public QXControl
{
public:
    explicit QXEditIntegerCtrl(int32_t id) : QXControl(id) {}
    ~QXEditIntegerCtrl() override;
    virtual bool CreateControl(QXDialog* dialog, int32_t initial, short width);

    // 0 when the field holds no number.
    int32_t GetEditInteger() const;
    // False (value untouched) when the field holds no number.
    bool GetEditInteger(int32_t& value) const;
    void SetEditInteger(int32_t value);
    void SelectContent();
};

class QXEditRealCtrl : public QXControl
{
public:
    // The kind of number a field holds; the values are the host's.
    enum EEditControlType : short
    {
        kEditReal = 1,
        kEditAngle = 2,
        kEditDimension = 3,
        kEditCoordinateX = 4,
        kEditCoordinateY = 5,
        // The same kinds under the names generated dialog classes use.
        kEditControlReal = kEditReal,
        kEditControlAngle = kEditAngle,
        kEditControlDimension = kEditDimension,
        kEditControlCoordinateX = kEditCoordinateX,
        kEditControlCoordinateY = kEditCoordinateY,
    };

    explicit QXEditRealCtrl(int32_t id) : QXControl(id) {}
    ~QXEditRealCtrl() override;
    virtual bool CreateControl(QXDialog* dialog, double initial, short width, EEditControlType type);

    double GetEditReal(EEditControlType type) const;
    bool GetEditReal(EEditControlType type, double& value) const;
    void SetEditReal(double value, EEditControlType type);
    void SelectContent();
};

class QXEditTextCtrl : public QXControl
{
public:
    explicit QXEditTextCtrl(int32_t id) : QXControl(id) {}
    ~QXEditTextCtrl() override;
    virtual bool CreateControl(QXDialog* dialog, const TXString& text, short width, short height);

    // At most 255 characters each way.
    void GetText255(TXString& out) const;
    void SetText255(const TXString& text);
    // Texts of any length, through host handles; `out` keeps its value when the host answers none.
    void GetMultilineText(TXString& out) const;
    void SetMultilineText(const TXString& text);
    void SelectContent();
    void DeselectContent();
};
} // namespace QXFC::QXUI
