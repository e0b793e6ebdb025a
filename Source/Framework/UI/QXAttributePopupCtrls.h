// The colour button and the popups of colours, patterns, line attributes and
// markers. The popups that can offer the host's by-class entry share it
// through QXClassChoicePopup.
#pragma once

#include "DialogRecords.h"
#include "Framework/UI/QXControl.h"
#include "RGBColor.h"

namespace QXFC::QXUI
{
// A colour button that exchanges RGB with the host directly. It derives straight from QXControl,
// so it offers no by-class entry.
class QXColorButtonCtrl : public QXControl
{
public:
    explicit QXColorButtonCtrl(int32_t id) : QXControl(id) {}
    ~QXColorButtonCtrl() override;
    virtual bool CreateControl(QXDialog* dialog);

    // All channels 0 when the host writes nothing.
    RGBColor GetColor() const;
    void SetColor(const RGBColor& color);
};

// A popup with the host's by-class entry.
class QXClassChoicePopup : public QXControl
{
public:
    // These calls act through the SDK on the owning dialog, so they need CreateControl to have run
    // first; until then they do nothing, or answer false.
    explicit QXClassChoicePopup(int32_t id) : QXControl(id) {}

    void ShowByClassChoice();
    void SelectClassChoice(bool select);
    bool IsClassChoiceSelected() const;
};

// A colour popup with the by-class entry; each get or set converts between RGB and a palette index
// through the host.
class QXColorPopupCtrl : public QXClassChoicePopup
{
public:
    explicit QXColorPopupCtrl(int32_t id) : QXClassChoicePopup(id) {}
    ~QXColorPopupCtrl() override;
    virtual bool CreateControl(QXDialog* dialog);

    RGBColor GetSelectedColor() const;
    void SetSelectedColor(const RGBColor& color);
};

// A colour popup read and set by palette index.
class QXColorPopupCustomCtrl : public QXControl
{
public:
    // Built by the same host call as QXColorPopupCtrl, but read and set by raw palette index.
    // Deriving from QXControl, it has no by-class calls.
    explicit QXColorPopupCustomCtrl(int32_t id) : QXControl(id) {}
    ~QXColorPopupCustomCtrl() override;
    virtual bool CreateControl(QXDialog* dialog);

    unsigned short GetSelectedColor() const;
    void SetSelectedColor(const unsigned short& index);
};

// The pattern popup has no by-class entry; its two colours cross the host as indices and reach
// callers as RGB.
class QXPatternPopupCtrl : public QXControl
{
public:
    explicit QXPatternPopupCtrl(int32_t id) : QXControl(id) {}
    ~QXPatternPopupCtrl() override;
    virtual bool CreateControl(QXDialog* dialog);

    void GetSelectedPattern(short& pattern, RGBColor& foreground, RGBColor& background) const;
    void SetSelectedPattern(short pattern, const RGBColor& foreground, const RGBColor& background);
};

// Style and weight are read and written together in one host call.
class QXLineAttributePopupCtrl : public QXClassChoicePopup
{
public:
    explicit QXLineAttributePopupCtrl(int32_t id) : QXClassChoicePopup(id) {}
    ~QXLineAttributePopupCtrl() override;
    virtual bool CreateControl(QXDialog* dialog);

    void GetSelectedAttribute(short& style, short& weight) const;
    void SetSelectedAttribute(short style, short weight);
};

class QXLineStylePopupCtrl : public QXClassChoicePopup
{
public:
    explicit QXLineStylePopupCtrl(int32_t id) : QXClassChoicePopup(id) {}
    ~QXLineStylePopupCtrl() override;
    virtual bool CreateControl(QXDialog* dialog);

    short GetSelectedLineStyle() const;
    void SetSelectedLineStyle(short style);
};

class QXLineWeightPopupCtrl : public QXClassChoicePopup
{
public:
    explicit QXLineWeightPopupCtrl(int32_t id) : QXClassChoicePopup(id) {}
    ~QXLineWeightPopupCtrl() override;
    virtual bool CreateControl(QXDialog* dialog);

    short GetSelectedLineWeight() const;
    void SetSelectedLineWeight(short weight);
};

// Created through the host's generic creation call with the marker kind; all of a marker's fields
// move as one SMarkerStyle.
class QXMarkerPopupCtrl : public QXClassChoicePopup
{
public:
    explicit QXMarkerPopupCtrl(int32_t id) : QXClassChoicePopup(id) {}
    ~QXMarkerPopupCtrl() override;
    virtual bool CreateControl(QXDialog* dialog);

    void GetSelectedItem(SMarkerStyle& marker) const;
    void SetSelectedItem(const SMarkerStyle& marker);
};
} // namespace QXFC::QXUI
