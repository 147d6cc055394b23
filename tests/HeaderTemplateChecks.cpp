// What the public headers' templates accept and refuse, compiled with the
// header checks in each standard they run: a C++17 program must see the same
// overloads, conversions and constant results a C++20 one does.
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/forms/Forms.h"

using namespace appbar::forms;

namespace {

enum TCheckColor : uint8_t { ccRed, ccGreen, ccBlue };
constexpr std::string_view CheckColorNames[] = {"ccRed", "ccGreen", "ccBlue"};
constexpr EnumType CheckColorType{"TCheckColor", CheckColorNames};
static_assert(CheckColorType.Count() == 3 && CheckColorType.Identifier(2) == "ccBlue" &&
              CheckColorType.Identifier(3).empty());

using TCheckColors = TSet<TCheckColor>;
static_assert(TCheckColors{ccRed, ccBlue} == TCheckColors::FromMask(5));
static_assert(TCheckColors{ccRed} != TCheckColors{ccGreen});
static_assert(!(TCheckColors{ccRed} != TCheckColors{ccRed}));

// A view takes mutable storage for mutable or const elements, const storage for const ones only.
static_assert(std::is_convertible_v<std::vector<BYTE>&, ArrayView<BYTE>>);
static_assert(std::is_convertible_v<std::vector<BYTE>&, ArrayView<const BYTE>>);
static_assert(std::is_convertible_v<ArrayView<BYTE>, ArrayView<const BYTE>>);
static_assert(!std::is_convertible_v<const std::vector<BYTE>&, ArrayView<BYTE>>);
static_assert(!std::is_convertible_v<std::vector<int>&, ArrayView<const BYTE>>);

// Integers format as numbers; nothing else does.
static_assert(std::is_constructible_v<FormatArg, int> && std::is_constructible_v<FormatArg, uint64_t>);
static_assert(!std::is_constructible_v<FormatArg, double>);

// Stored defaults are ordinals or texts.
static_assert(std::is_constructible_v<StoredDefault, TCheckColor> &&
              std::is_constructible_v<StoredDefault, TCheckColors> && std::is_constructible_v<StoredDefault, bool>);
static_assert(!std::is_constructible_v<StoredDefault, double>);

// An event takes a method of the object's class or a base of it, or a callable of its parameters.
struct TCheckForm : TForm {
  void Clicked(TObject*) {}
  TLabel* Caption = nullptr;
  int* Count = nullptr;
};
static_assert(std::is_constructible_v<TNotifyEvent, TCheckForm*, decltype(&TCheckForm::Clicked)>);
static_assert(!std::is_constructible_v<TNotifyEvent, TForm*, decltype(&TCheckForm::Clicked)>);
struct TCheckHiddenForm : private TCheckForm {};
static_assert(!std::is_constructible_v<TNotifyEvent, TCheckHiddenForm*, decltype(&TCheckForm::Clicked)>);
static_assert(std::is_constructible_v<TNotifyEvent, void (*)(TObject*)>);
static_assert(!std::is_constructible_v<TNotifyEvent, void (*)(int)>);
static_assert(!std::is_convertible_v<void (*)(TObject*), TNotifyEvent>, "a callable is taken explicitly");

// A published field points at a component.
static_assert(std::is_constructible_v<PublishedField, std::string_view, decltype(&TCheckForm::Caption)>);
static_assert(!std::is_constructible_v<PublishedField, std::string_view, decltype(&TCheckForm::Count)>);

}  // namespace
