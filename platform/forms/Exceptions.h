/// @file
/// The framework's exception classes. Every failure the framework reports is an
/// Exception carrying a readable message.
#pragma once

#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/forms/Format.h"

namespace appbar::forms {

/// The base of the framework's exceptions: a readable message.
class Exception : public std::exception {
 public:
  /// An exception with the message as given.
  explicit Exception(std::string message) : FMessage(std::move(message)) {}
  /// The message built from a format such as "Failed to get data for '%s'".
  Exception(std::string_view format, std::initializer_list<FormatArg> args) : FMessage(FormatText(format, args)) {}

  /// The message, as a string and as what() gives it.
  ///@{
  const std::string& Message() const noexcept { return FMessage; }
  const char* what() const noexcept override { return FMessage.c_str(); }
  ///@}

 private:
  std::string FMessage;
};

/// A system resource (a timer, a window) could not be had; the raiser supplies the text.
class EOutOfResources : public Exception {
 public:
  /// The constructors of Exception.
  using Exception::Exception;
};

/// A message format did not fit its arguments.
class EConvertError : public Exception {
 public:
  /// The constructors of Exception.
  using Exception::Exception;
};

/// A list was indexed outside its items.
class EListError : public Exception {
 public:
  /// The constructors of Exception.
  using Exception::Exception;
};

/// A component name is invalid or already taken among its owner's components.
class EComponentError : public Exception {
 public:
  /// The constructors of Exception.
  using Exception::Exception;
};

/// A published property is unknown, or a value does not fit it.
class EPropertyError : public Exception {
 public:
  /// The constructors of Exception.
  using Exception::Exception;
};

/// A stored layout could not be read or written.
class EFilerError : public Exception {
 public:
  /// The constructors of Exception.
  using Exception::Exception;
};

/// A layout could not be read: its text is malformed, or it names a class, property, component or
/// method that cannot be had.
class EReadError : public EFilerError {
 public:
  /// The constructors of Exception.
  using EFilerError::EFilerError;
};

/// A component could not be written to a layout.
class EWriteError : public EFilerError {
 public:
  /// The constructors of Exception.
  using EFilerError::EFilerError;
};

/// The message of a caught failure: what() of a std::exception, a fixed text
/// for anything else.
std::string MessageOf(std::exception_ptr failure);

}  // namespace appbar::forms
