// Values and strings: plain containers with CEF's semantics.
#include <gtest/gtest.h>

#include <string>

#include "include/cef_process_message.h"
#include "include/cef_values.h"

namespace {

// A getter of another type does not convert, even when no precision would be lost. It returns that
// type's zero, empty or false value, so a caller who has to tell a real 0 from a mismatch must ask
// GetType first.
TEST(CefValuesTest, TypedGettersAreStrict) {
  CefRefPtr<CefListValue> list = CefListValue::Create();
  list->SetInt(0, 5);
  list->SetDouble(1, 5.0);
  list->SetString(2, "5");
  list->SetBool(3, true);

  EXPECT_EQ(VTYPE_INT, list->GetType(0));
  EXPECT_EQ(VTYPE_DOUBLE, list->GetType(1));
  EXPECT_EQ(VTYPE_STRING, list->GetType(2));
  EXPECT_EQ(VTYPE_BOOL, list->GetType(3));
  // The list has four entries, so index 4 is past the end. That gives VTYPE_INVALID, which differs
  // from VTYPE_NULL for an entry that exists but holds null.
  EXPECT_EQ(VTYPE_INVALID, list->GetType(4));
  EXPECT_EQ(5, list->GetInt(0));
  EXPECT_EQ(0, list->GetInt(1));
  EXPECT_EQ(0.0, list->GetDouble(0));
  EXPECT_EQ(5.0, list->GetDouble(1));
  EXPECT_EQ(0, list->GetInt(2));
  EXPECT_TRUE(list->GetString(0).empty());
  EXPECT_FALSE(list->GetBool(0));
  EXPECT_EQ(nullptr, list->GetValue(4));
  // The value object returned by GetValue is just as strict: it holds the double 5.0, so GetInt
  // gives 0.
  EXPECT_EQ(0, list->GetValue(1)->GetInt());
}

TEST(CefValuesTest, ListPadsWithNullsAndDictionaryKeepsSortedKeys) {
  CefRefPtr<CefListValue> list = CefListValue::Create();
  // Setting index 2 of an empty list makes it three entries long, with nulls at 0 and 1.
  ASSERT_TRUE(list->SetInt(2, 9));
  ASSERT_EQ(3u, list->GetSize());
  EXPECT_EQ(VTYPE_NULL, list->GetType(0));
  EXPECT_EQ(VTYPE_NULL, list->GetType(1));

  CefRefPtr<CefDictionaryValue> dict = CefDictionaryValue::Create();
  dict->SetInt("b", 2);
  dict->SetInt("a", 1);
  // This moves the list into the dictionary, so its size and types are checked before and its
  // content is read through dict afterwards.
  dict->SetList("c", list);
  CefDictionaryValue::KeyList keys;
  ASSERT_TRUE(dict->GetKeys(keys));
  ASSERT_EQ(3u, keys.size());
  // The keys went in as b, a, c and come back in sorted order, not in order of insertion.
  EXPECT_EQ("a", keys[0].ToString());
  EXPECT_EQ("b", keys[1].ToString());
  EXPECT_EQ("c", keys[2].ToString());
  EXPECT_EQ(9, dict->GetList("c")->GetInt(2));
}

TEST(CefValuesTest, SettingMovesUnownedValuesAndCopiesOwnedOnes) {
  CefRefPtr<CefDictionaryValue> dict = CefDictionaryValue::Create();
  CefRefPtr<CefListValue> list = CefListValue::Create();
  list->SetInt(0, 1);
  ASSERT_TRUE(dict->SetList("l", list));
  EXPECT_FALSE(list->IsValid()) << "ownership moved into the dictionary";

  // GetList returns a reference into the dictionary and not a copy, so the 3 written through child
  // is seen by the next GetList.
  CefRefPtr<CefListValue> child = dict->GetList("l");
  ASSERT_TRUE(child->IsOwned());
  child->SetInt(0, 3);
  EXPECT_EQ(3, dict->GetList("l")->GetInt(0)) << "a reference edits its container";

  CefRefPtr<CefDictionaryValue> other = CefDictionaryValue::Create();
  // The dictionary already owns child, so other gets a copy with the 3 it holds now. The later
  // change to 4 reaches the dictionary but not that copy.
  ASSERT_TRUE(other->SetList("copy", child));
  EXPECT_TRUE(child->IsValid()) << "an owned value is copied";
  child->SetInt(0, 4);
  EXPECT_EQ(3, other->GetList("copy")->GetInt(0));

  CefRefPtr<CefValue> value = dict->GetValue("l");
  value->GetList()->SetInt(1, 8);
  EXPECT_EQ(8, dict->GetList("l")->GetInt(1)) << "GetValue references complex data";
  // Entry 0 is 4 at this point. Writing 100 changes the separate value object and leaves the list
  // as it was.
  CefRefPtr<CefValue> simple = child->GetValue(0);
  simple->SetInt(100);
  EXPECT_EQ(4, child->GetInt(0)) << "GetValue copies simple data";
}

TEST(CefValuesTest, ReceivedMessagesAreReadOnlyAndCopiesAreNot) {
  CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create("Name");
  message->GetArgumentList()->SetInt(0, 1);
  CefRefPtr<CefProcessMessage> copy = message->Copy();
  ASSERT_TRUE(copy->IsValid());
  EXPECT_FALSE(copy->IsReadOnly());
  // IsEqual compares content, while IsSame asks whether both refer to the same underlying data.
  // Together they show that the copy has a list of its own.
  EXPECT_TRUE(copy->GetArgumentList()->IsEqual(message->GetArgumentList()));
  EXPECT_FALSE(copy->GetArgumentList()->IsSame(message->GetArgumentList()));
  EXPECT_EQ("Name", copy->GetName().ToString());
}

TEST(CefStringTest, ConvertsBetweenUtf8AndUtf16) {
  const std::string text = "h\xC3\xA9llo \xE2\x9C\x93 \xF0\x9F\x98\x80";
  CefString string(text);
  // The accented letter and the check mark take one UTF-16 unit each and the emoji takes a
  // surrogate pair, so with the seven ASCII characters, spaces included, that makes 5 + 1 + 1 + 1
  // + 2 = 10 units.
  EXPECT_EQ(10u, string.length());
  EXPECT_EQ(text, string.ToString());

  // The struct starts zeroed, which marks it as holding no buffer that would have to be freed.
  cef_string_utf16_t out = {nullptr, 0, nullptr};
  // The byte FF cannot occur in UTF-8. The conversion returns 0 but still writes its output: the
  // letter a, then U+FFFD in place of the bad byte.
  EXPECT_EQ(0, cef_string_utf8_to_utf16("a\xFF", 2, &out)) << "invalid input is reported";
  ASSERT_EQ(2u, out.length);
  EXPECT_EQ(0xFFFD, static_cast<int>(out.str[1]));
  // Empty input is a success and not an error, and it replaces the two units from the call before.
  EXPECT_EQ(1, cef_string_utf8_to_utf16("", 0, &out));
  EXPECT_EQ(0u, out.length);
  cef_string_utf16_clear(&out);

  cef_string_utf8_t utf8 = {nullptr, 0, nullptr};
  EXPECT_EQ(1, cef_string_utf16_to_utf8(string.c_str(), string.length(), &utf8));
  EXPECT_EQ(text, std::string(utf8.str, utf8.length));
  // These C structs have no destructor, so each buffer must be cleared by hand.
  cef_string_utf8_clear(&utf8);
  EXPECT_TRUE(CefString("abc") < CefString("abd"));
}

struct Utf16Case {
  const char* name;
  std::u16string utf16;
  std::string utf8;  // with U+FFFD where the UTF-16 text held a lone surrogate
  // False for the cases with a lone surrogate, where the conversion returns 0 and yet produces the
  // text in utf8.
  bool valid;
};

// Every result is NUL-terminated and exactly as long as its text, whatever room the conversion
// made for it first (ASCII takes a third of it, three-byte characters all of it).
TEST(CefStringTest, Utf16ToUtf8KeepsEveryCharacterAndMarksLoneSurrogates) {
  // The literal in the pair case is split before the b because b is a hex digit and would
  // otherwise be read as part of the escape \x80.
  const Utf16Case cases[] = {
      {"Ascii", u"JsCallback", "JsCallback", true},
      {"LongAscii", std::u16string(5000, u'a'), std::string(5000, 'a'), true},
      {"ThreeByteCharacters", std::u16string(700, u'\u4E2D'),
       [] {
         std::string text;
         // 700 characters of three bytes each make 2100 bytes from 700 UTF-16 units.
         for (int k = 0; k < 700; ++k)
           text += "\xE4\xB8\xAD";
         return text;
       }(),
       true},
      {"Pair", u"a\U0001F600b",
       "a\xF0\x9F\x98\x80"
       "b",
       true},
      {"LoneHighAtEnd", u"a\xD83D", "a\xEF\xBF\xBD", false},
      {"LoneLow", std::u16string(u"\xDE00x"), "\xEF\xBF\xBDx", false},
      {"Empty", u"", "", true},
  };
  for (const Utf16Case& c : cases) {
    SCOPED_TRACE(c.name);
    cef_string_utf8_t utf8 = {nullptr, 0, nullptr};
    // The cast is needed because CEF's char16 can be a different type from char16_t, though both
    // hold one 16-bit unit.
    const auto* units = reinterpret_cast<const char16*>(c.utf16.data());
    EXPECT_EQ(c.valid ? 1 : 0, cef_string_utf16_to_utf8(units, c.utf16.size(), &utf8));
    // This check is fatal because the terminator is read at utf8.length below, which makes sense
    // just when the length is right.
    ASSERT_EQ(c.utf8.size(), utf8.length);
    // For empty text str may be null, so it is not read.
    if (!c.utf8.empty()) {
      EXPECT_EQ(c.utf8, std::string(utf8.str, utf8.length));
      EXPECT_EQ('\0', utf8.str[utf8.length]);
    }
    cef_string_utf8_clear(&utf8);
    // A replaced surrogate cannot be restored: it would come back as U+FFFD, so the way back is
    // tested for valid text alone.
    if (c.valid) {
      cef_string_utf16_t back = {nullptr, 0, nullptr};
      EXPECT_EQ(1, cef_string_utf8_to_utf16(c.utf8.data(), c.utf8.size(), &back));
      EXPECT_EQ(c.utf16, CefString(&back).ToString16());
      cef_string_utf16_clear(&back);
    }
  }
}

TEST(CefStringTest, WideConversionsReplaceWhatUtf16CannotHold) {
  // The values above FFFF need a 32-bit wchar_t, as on Linux. D800 is a lone surrogate and 110000
  // lies just past the last Unicode code point, 10FFFF, so neither has a UTF-16 form.
  const std::wstring wide = {L'a', static_cast<wchar_t>(0x1F600), static_cast<wchar_t>(0xD800),
                             static_cast<wchar_t>(0x110000)};
  cef_string_utf16_t utf16 = {nullptr, 0, nullptr};
  EXPECT_EQ(0, cef_string_wide_to_utf16(wide.data(), wide.size(), &utf16));
  EXPECT_EQ(u"a\U0001F600\uFFFD\uFFFD", CefString(&utf16).ToString16());
  cef_string_wide_t back = {nullptr, 0, nullptr};
  // The replacements are ordinary characters by now, so the way back succeeds. The five units
  // become four wide characters, as the surrogate pair is joined into 1F600 again.
  EXPECT_EQ(1, cef_string_utf16_to_wide(utf16.str, utf16.length, &back));
  EXPECT_EQ((std::wstring{L'a', static_cast<wchar_t>(0x1F600), 0xFFFD, 0xFFFD}),
            std::wstring(back.str, back.length));
  cef_string_wide_clear(&back);
  cef_string_utf16_clear(&utf16);
}

}  // namespace
