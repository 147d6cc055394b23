/// @class appbar::forms::TObject
/// TObject: the root of the framework's classes. Its objects have identity (they
/// are referred to by pointer, by owners, events and layouts), so they do not copy.
#pragma once

#include <string_view>

namespace appbar::forms {

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  /// The name of the object's class as stored layouts and messages spell it;
  /// every class that layouts or messages name overrides it.
  virtual std::string_view ClassName() const { return "TObject"; }
};

}  // namespace appbar::forms
