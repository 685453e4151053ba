/*
 * Drives a text field the way code and a typing user would, and checks what it stores, shows and
 * reports. The fixture gives the field a label and two listeners that log each reported change and
 * submit, so the tests can compare whole sequences and not just the last value.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

class InputFieldTest : public uitest::UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    Object* o = box("이름", {}, { 300, 40 });
    field = o->addComponent<InputField>();
    shown = Object::create("Text", o)->addComponent<Text>();
    field->setTextComponent(shown);
    field->onValueChanged.addListener([this](const std::string& t) { changes.push_back(t); });
    field->onSubmit.addListener([this](const std::string& t) { submits.push_back(t); });
  }

  InputField* field { nullptr };
  Text* shown { nullptr };
  std::vector<std::string> changes;
  std::vector<std::string> submits;
};

TEST_F(InputFieldTest, LimitCountsCharactersForCodeAndTyping) {
  field->setCharacterLimit(3);
  field->setText("abcdef");
  EXPECT_EQ(field->text(), "abc");
  field->clear();
  EXPECT_TRUE(field->typeText("가나"));
  EXPECT_TRUE(field->typeText("다라마"));
  EXPECT_EQ(field->text(), "가나다");
  EXPECT_EQ(shown->text(), "가나다");
  // Each edit that alters the text reports once, with the text as it stands after trimming. The
  // second typed piece has room for one of its three characters, so it reports 가나다, and typing it
  // still returns true.
  EXPECT_EQ(changes, (std::vector<std::string> { "abc", "", "가나", "가나다" }));
  field->setCharacterLimit(1);
  EXPECT_EQ(field->text(), "가") << "a lower limit trims what is there";
}

TEST_F(InputFieldTest, OneLineSubmitsOnEnterAndHoldsNoLineBreaks) {
  field->setText("a\nb");
  EXPECT_EQ(field->text(), "ab");
  field->clear();
  // The line break submits what stands before it, "hi", and is not stored. Submitting does not
  // empty the field, so "there" is appended and the text ends as "hithere".
  EXPECT_TRUE(field->typeText("hi\r\nthere"));
  EXPECT_EQ(submits, (std::vector<std::string> { "hi" }));
  EXPECT_EQ(field->text(), "hithere");

  field->setLineType(LineType::MultiLineNewline);
  field->typeText("\nok");
  EXPECT_EQ(field->text(), "hithere\nok");
  EXPECT_EQ(submits.size(), 1u);
  EXPECT_TRUE(field->submit());
  EXPECT_EQ(submits.back(), "hithere\nok");
}

TEST_F(InputFieldTest, RefusesInputWhenItCannotBeUsed) {
  field->setInteractable(false);
  EXPECT_FALSE(field->typeText("x"));
  EXPECT_FALSE(field->submit());
  field->setInteractable(true);
  field->object()->setActive(false);
  EXPECT_FALSE(field->typeText("x"));
  field->setText("code may still set it");
  EXPECT_EQ(field->text(), "code may still set it");
  EXPECT_TRUE(submits.empty());
}

}  // namespace
}  // namespace engine
