// A dialog's table of control events: each entry routes the events of one
// control ID to a member handler `void OnX(long controlID, QXDialogEventArgs&)`.
//
//   class CMyDlg : public QXDialog            // in the class
//   {
//   protected:
//       DEFINE_EVENT_DISPATCH_MAP;
//       void OnApply(long controlID, QXDialogEventArgs& eventArgs);
//   };
//
//   EVENT_DISPATCH_MAP_BEGIN( CMyDlg );       // in the source, at namespace scope
//   ADD_DISPATCH_EVENT( kApply, OnApply );
//   EVENT_DISPATCH_MAP_END;
//
// The map is the dialog's DispatchEvent: the first entry of the event's control
// ID gets the event; an event no entry names is left alone.
#pragma once

#include "Framework/UI/QXDialogEventArgs.h"

#include <cstdint>

#define DEFINE_EVENT_DISPATCH_MAP                                                                            \
    void DispatchEvent(int32_t controlID, ::QXFC::QXUI::QXDialogEventArgs& eventArgs) override;              \
    static_assert(true, "")

// Dialogs written before the name was corrected keep building.
#define DEFINE_EVENT_DISPATH_MAP DEFINE_EVENT_DISPATCH_MAP

#define EVENT_DISPATCH_MAP_BEGIN(dialogClass)                                                                \
    void dialogClass::DispatchEvent(int32_t qxDispatchControlID,                                             \
                                    ::QXFC::QXUI::QXDialogEventArgs& qxDispatchEventArgs)                    \
    {                                                                                                        \
        using QXDispatchDialog [[maybe_unused]] = dialogClass;                                               \
        static_cast<void>(qxDispatchControlID);                                                              \
        static_cast<void>(qxDispatchEventArgs)

#define ADD_DISPATCH_EVENT(controlID, handler)                                                               \
    if (qxDispatchControlID == static_cast<int32_t>(controlID))                                              \
    {                                                                                                        \
        void (QXDispatchDialog::*qxDispatchHandler)(long, ::QXFC::QXUI::QXDialogEventArgs&) =                \
            &QXDispatchDialog::handler;                                                                      \
        (this->*qxDispatchHandler)(qxDispatchControlID, qxDispatchEventArgs);                                \
        return;                                                                                              \
    }                                                                                                        \
    static_cast<void>(0)

#define EVENT_DISPATCH_MAP_END                                                                               \
    }                                                                                                        \
    static_assert(true, "")
