// The form the window layer's contract is tested on: two pages with what
// the main window uses of the layer (labels that name fields and give their
// units, fields with a key filter and one without, buttons, a picture), and
// handlers that record what reached them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "vcl/forms.h"

namespace contract {

using vcl::TButton;
using vcl::TEdit;
using vcl::TImage;
using vcl::TLabel;
using vcl::TObject;
using vcl::TPanel;
using vcl::TTabControl;

class ContractForm : public vcl::TForm {
public:
    ContractForm();

    TTabControl* tabs = nullptr;
    TPanel *firstPage = nullptr, *secondPage = nullptr;

    // The first page
    TLabel* titleLabel = nullptr;
    TLabel *lengthLabel = nullptr, *lengthUnitLabel = nullptr;
    TEdit* lengthEdit = nullptr;
    TLabel* speedLabel = nullptr;  // names its field and gives its unit
    TEdit* speedEdit = nullptr;
    TButton *noticeButton = nullptr, *failButton = nullptr;

    // The second page
    TLabel* noteLabel = nullptr;
    TEdit* plainEdit = nullptr;  // no key filter
    TButton* countButton = nullptr;
    TImage* badgeImage = nullptr;

    // Handlers
    void onCreate(TObject* sender);
    void onPageLoad(TObject* sender, std::size_t page);
    void onTabChange(TObject* sender);
    void onKey(TObject* sender, char16_t& key);
    void onNotice(TObject* sender);
    void onFail(TObject* sender);
    void onCount(TObject* sender);

    // What reached the handlers.
    int creations = 0;
    std::vector<std::size_t> pagesLoadedLater;
    std::vector<int> tabChanges;  // the tab index each OnChange saw
    std::vector<char16_t> keysSeen;
    std::vector<TObject*> keySenders;
    std::vector<TObject*> clickSenders;
    int counts = 0;
    bool noticeReturned = false;

    // What onKey makes of each key (it passes them as they come), the text
    // onNotice shows, and what onFail raises.
    std::function<void(char16_t&)> keyRule;
    std::u16string noticeText = u"Bitte nur einen Wert angeben!";
    std::function<void()> failure;

    // Forgets what reached the handlers and the rules set since.
    void forget();
};

// Where onCreate puts the pages: below the tab strip.
constexpr int kPageLeft = 6;
constexpr int kPageTop = 24;

// The form's description, for the tests to compare with what shows.
const vcl::FormDescription<ContractForm>& contractFormDescription();

}  // namespace contract
