/*
 * Builds and shows the notice of translation items that were read under spellings other than their
 * entries' names. DescribeRespelled turns each file's respellings into one advice list, and
 * TellRespelled shows an alert only when that advice has text.
 */
#include "RespelledNotice.h"

#include "UIStrings.h"

#include "Framework/UI/AlertText.h"
#include "Framework/UI/QXDialog.h"

namespace KXFR::UI
{
namespace
{
constexpr short kStrings = 11001;

enum : short
{
    kTranslationsRespelled = 79,
    kItemRespelled = 80,
    kItemNotShown = 81,
    kAndMore = 82,
};
} // namespace

TXString DescribeRespelled(const RespelledFiles& files)
{
    QXFC::QXUI::CAlertText advice;
    const TXString more = LoadString(kStrings, kAndMore);
    bool first = true;
    for (const auto& [path, respelled] : files)
    {
        // A file with no respellings adds nothing. If every file is empty, the advice stays empty
        // and TellRespelled shows no alert.
        if (respelled.empty()) continue;
        std::vector<TXString> items;
        // What is not shown first: that is what the user would miss.
        for (const bool matched : {false, true})
            for (const Data::SLocaleRespelling& item : respelled)
            {
                if (item.fMatched != matched) continue;
                TXString said;
                said.Format(kStrings, matched ? kItemRespelled : kItemNotShown, item.fSpelt.GetCharPtr(),
                            item.fEntry.GetCharPtr());
                items.push_back(said);
            }
        // A long path gives way, its folders first, to the items.
        constexpr uint32_t kPathShare = QXFC::QXUI::kAlertTextCharacters / 2;
        // The `first` flag, not the loop index, decides the leading "\r". Skipped empty files
        // therefore never start the advice with a blank line.
        advice.AddList((first ? TXString() : TXString("\r")) +
                           QXFC::QXUI::CAlertText::CutPath(path, kPathShare) + ": ",
                       items, "; ", more.GetCharPtr());
        first = false;
    }
    return advice.Text();
}

void TellRespelled(const RespelledFiles& files)
{
    const TXString advice = DescribeRespelled(files);
    if (advice.IsEmpty()) return;
    QXFC::QXUI::QXDialog::AlertInform(LoadString(kStrings, kTranslationsRespelled), advice, false);
}
} // namespace KXFR::UI
