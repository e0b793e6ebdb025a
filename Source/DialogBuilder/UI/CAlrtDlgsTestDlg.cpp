/*
 * A test bench for the host's critical, information and question alerts. OnDDXInitialize ties
 * every text field, check box and the default-button pull-down to a member, and
 * OnInitializeContent fills that pull-down. Each show button is routed through DispatchEvent to a
 * method that passes the members' current values straight to the SDK alert. A file-wide counter,
 * raised in the constructor and lowered in the destructor, is what LiveCount reports.
 */
#include "CAlrtDlgsTestDlg.h"

#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/UI/QXListCtrls.h"

namespace DialogBuilder::UI
{
namespace
{
constexpr short kAlertTestLayout = 13020;
constexpr short kAlertTestStrings = 13020;
// The pull-down's four entries are loaded from this index up to this index plus three, in
// default-button order.
constexpr short kFirstDefaultButtonText = 75; // four texts, one per default button 0 to 3

// Controls of the layout.
enum : int32_t
{
    kCriticalText = 7,
    kCriticalAdvice = 9,
    kShowCritical = 10,
    kInfoText = 13,
    kInfoAdvice = 15,
    kInfoMinor = 16,
    kInfoOption = 17,
    kInfoOptionText = 18,
    kShowInfo = 19,
    kQuestionText = 22,
    kQuestionAdvice = 24,
    kQuestionOption = 25,
    kQuestionOptionText = 26,
    kOKText = 28,
    kCancelText = 30,
    kCustom1Text = 32,
    kCustom2Text = 34,
    kDefaultButton = 36,
    kShowQuestion = 37,
};

// The two key texts an alert's option goes with; empty without the option.
const char* FirstKey(bool option)
{
    // The key texts go to the host only when the alert's option check box is on, so an alert
    // without an option gets empty keys.
    return option ? "XXX" : "";
}
const char* SecondKey(bool option)
{
    return option ? "YYY" : "";
}

// Counts the instances constructed but not yet destroyed; LiveCount only reads it.
int gLiveAlertTestDialogs = 0;
} // namespace

CAlrtDlgsTestDlg::CAlrtDlgsTestDlg()
    : fCriticalText("Critical Text"), fCriticalAdvice("<advice>"), fInfoText("Information Text"),
      fInfoAdvice("<advice>"), fQuestionText("Quesiton Text"), fQuestionAdvice("<advice>"), fOKText("OK"),
      fCancelText("Cancel")
{
    // Paired with the decrement in the destructor, so a dialog that goes out of scope leaves the
    // count where it was.
    ++gLiveAlertTestDialogs;
}

CAlrtDlgsTestDlg::~CAlrtDlgsTestDlg()
{
    --gLiveAlertTestDialogs;
}

int CAlrtDlgsTestDlg::LiveCount()
{
    return gLiveAlertTestDialogs;
}

bool CAlrtDlgsTestDlg::CreateDialogLayout()
{
    return CreateDialogLayoutFromRsrc(kAlertTestLayout);
}

void CAlrtDlgsTestDlg::OnInitializeContent()
{
    QXDialog::OnInitializeContent();
    // The pull-down is filled only if the layout holds it; its items must exist before the DDX
    // binding of fDefaultButton selects one.
    if (QXFC::QXUI::QXPullDownMenuCtrl* pullDown = GetPullDownMenuCtrlByID(kDefaultButton))
        for (short i = 0; i < 4; ++i)
        {
            TXString text;
            text.Load(kAlertTestStrings, static_cast<short>(kFirstDefaultButtonText + i));
            pullDown->AddItem(text, QXFC::QXUI::QXChoiceListCtrl::kAtEnd, 0);
        }
}

void CAlrtDlgsTestDlg::OnDDXInitialize()
{
    const TXString noKey;
    // The six alert texts and advices are bound with the multi-line flag set; option texts and
    // button captions are not.
    AddDDX_EditText(kCriticalText, &fCriticalText, true, noKey);
    AddDDX_EditText(kCriticalAdvice, &fCriticalAdvice, true, noKey);
    AddDDX_EditText(kInfoText, &fInfoText, true, noKey);
    AddDDX_EditText(kInfoAdvice, &fInfoAdvice, true, noKey);
    AddDDX_EditText(kQuestionText, &fQuestionText, true, noKey);
    AddDDX_EditText(kQuestionAdvice, &fQuestionAdvice, true, noKey);
    AddDDX_CheckButton(kInfoMinor, &fInfoMinorAlert, noKey);
    AddDDX_CheckButton(kInfoOption, &fInfoHasOption, noKey);
    AddDDX_EditText(kInfoOptionText, &fInfoOptionText, false, noKey);
    AddDDX_CheckButton(kQuestionOption, &fQuestionHasOption, noKey);
    AddDDX_EditText(kQuestionOptionText, &fQuestionOptionText, false, noKey);
    AddDDX_EditText(kOKText, &fOKText, false, noKey);
    AddDDX_EditText(kCancelText, &fCancelText, false, noKey);
    AddDDX_EditText(kCustom1Text, &fCustomText1, false, noKey);
    AddDDX_EditText(kCustom2Text, &fCustomText2, false, noKey);
    AddDDX_PulldownMenu(kDefaultButton, &fDefaultButton, noKey);
}

void CAlrtDlgsTestDlg::OnUpdateUI()
{
    QXDialog::OnUpdateUI();
    // An option's text can be edited only while its option is checked; the keys sent with the
    // alert follow the same check box.
    EnableControl(kInfoOptionText, fInfoHasOption);
    EnableControl(kQuestionOptionText, fQuestionHasOption);
}

void CAlrtDlgsTestDlg::DispatchEvent(int32_t id, QXFC::QXUI::QXDialogEventArgs&)
{
    // Only the three show buttons act; every other control's event falls through and only DDX
    // handles its value.
    switch (id)
    {
    case kShowQuestion:
        OnAlrtQuShowDlgBtn();
        break;
    case kShowInfo:
        OnAlrtInfShowDlgBtn();
        break;
    case kShowCritical:
        OnAlrtCritShowDlgBtn();
        break;
    default:
        break;
    }
}

void CAlrtDlgsTestDlg::OnAlrtCritShowDlgBtn()
{
    QXFC::SDK().AlertCritical(fCriticalText.GetCharPtr(), fCriticalAdvice.GetCharPtr());
}

void CAlrtDlgsTestDlg::OnAlrtInfShowDlgBtn()
{
    // The minor-alert flag and the option text are passed along, but without the option the keys
    // are empty.
    QXFC::SDK().AlertInform(fInfoText.GetCharPtr(), fInfoAdvice.GetCharPtr(), fInfoMinorAlert,
                            FirstKey(fInfoHasOption), SecondKey(fInfoHasOption),
                            fInfoOptionText.GetCharPtr());
}

void CAlrtDlgsTestDlg::OnAlrtQuShowDlgBtn()
{
    // The pull-down answers -1 while nothing is chosen; the host takes 0 to 3.
    const int16_t defaultButton = fDefaultButton >= 0 && fDefaultButton <= 3 ? fDefaultButton : 0;
    // The four button captions go as typed, empty fields included.
    QXFC::SDK().AlertQuestion(fQuestionText.GetCharPtr(), fQuestionAdvice.GetCharPtr(), defaultButton,
                              fOKText.GetCharPtr(), fCancelText.GetCharPtr(), fCustomText1.GetCharPtr(),
                              fCustomText2.GetCharPtr(), FirstKey(fQuestionHasOption),
                              SecondKey(fQuestionHasOption), fQuestionOptionText.GetCharPtr());
}
} // namespace DialogBuilder::UI
