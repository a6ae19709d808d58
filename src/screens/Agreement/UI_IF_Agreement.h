#pragma once
// "Agreement": one of the three documents (user agreement, privacy policy, withdraw rules) on a
// page of its own, with its title bar and a back button. It is opened with a function returning
// the EAgreement to show (anything else shows the user agreement). The document is the text
// asset the build's AppData names for it, {0} the product name and {1} the company, read in the
// background and laid out one paragraph a row, so a long document scrolls smoothly.
//
// Nodes: "TxtTitle", the scroll view "Scroll" with its "Content", the row template "Paragraph"
// (hidden), "_btnBack".

#include <string>
#include <vector>

#include "SUIFW/BaseUIForm.h"
#include "screens/Agreement/EAgreement.h"

namespace platform {
class Text;
class ScrollRect;
}  // namespace platform

namespace SUIFW::Diplomats::Agreement {

class UI_IF_Agreement : public platform::Copyable<UI_IF_Agreement, BaseUIForm> {
public:
  void Init() override;
  void InitData(const std::any& data) override;
  void Refresh(bool) override;
  void onUpdate() override {}

  // Shows `kind`: its title at once, its text once loaded.
  void SetAgreementContent(EAgreement kind);
  EAgreement Shown() const { return _kind; }
  // The paragraphs shown (for tests).
  std::vector<std::string> Paragraphs() const;
  // The asset path and title of a kind, with the product name.
  static std::string AssetPath(EAgreement kind);
  static std::string Title(EAgreement kind, const std::string& productName);

private:
  void ShowText(const std::string& text);

  platform::Weak<platform::Text> _txtTitle;
  platform::Weak<platform::GameObject> _content;
  platform::Weak<platform::GameObject> _paragraph;
  platform::Weak<platform::ScrollRect> _scroll;
  EAgreement _kind = EAgreement::User;
  int _request = 0;  // the last load asked for; an older one arriving late is dropped
};

}  // namespace SUIFW::Diplomats::Agreement
