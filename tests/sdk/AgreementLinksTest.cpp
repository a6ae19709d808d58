// The terms-of-use and privacy links of the ad logic open the one "Agreement" form on the document
// asked for.

#include <functional>
#include <optional>

#include "SUIFW/FormsFixture.h"
#include "sdk/GL_AD_Logic.h"
#include "screens/Agreement/EAgreement.h"

namespace {

using SUIFW::Diplomats::Agreement::EAgreement;

// Keeps the document its provider names; an argument of another kind leaves nothing.
class UI_IF_AgreementProbe : public platform::Copyable<UI_IF_AgreementProbe, formstest::UI_IF_Probe> {
public:
  void InitData(const std::any& data) override {
    const auto* provider = std::any_cast<std::function<EAgreement()>>(&data);
    shown = provider && *provider ? std::optional<EAgreement>((*provider)()) : std::nullopt;
  }
  static inline std::optional<EAgreement> shown;
};

class AgreementLinksTest : public formstest::FormsFixture {};

TEST_F(AgreementLinksTest, EachLinkOpensTheAgreementFormOnItsDocument) {
  platform::ComponentRegistry::Register<UI_IF_AgreementProbe>("UI_IF_AgreementProbe", &SUIFW::UI_IF_Demo::Configure);
  AddForm("Agreement", "", false, "UI_IF_AgreementProbe");
  Boot();
  UI_IF_AgreementProbe::shown.reset();

  GL_AD_Logic::instance().Open_TermsOfUse();
  EXPECT_EQ(UI_IF_AgreementProbe::shown, EAgreement::User);
  ASSERT_NE(Form("Agreement"), nullptr);
  EXPECT_TRUE(Form("Agreement")->IsShow());

  GL_AD_Logic::instance().Open_Privacy();
  EXPECT_EQ(UI_IF_AgreementProbe::shown, EAgreement::Privacy);
}

}  // namespace
