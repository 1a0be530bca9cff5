// The errors that the computations of gridwright raise. Each carries the text that
// the error box shows; a handler that catches one stops, keeping what it already wrote.
#pragma once

#include <stdexcept>
#include <string>

namespace gridwright {

// Base of every error a computation raises.
class ECalcError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text that is not a number: "'%s' is not a valid floating point value".
class EConvertError : public ECalcError {
 public:
  using ECalcError::ECalcError;
};

// A floating-point fault of a computation step.
class EMathError : public ECalcError {
 public:
  using ECalcError::ECalcError;
};

// "Invalid floating point operation": 0/0, the square root or logarithm of a negative number.
class EInvalidOp : public EMathError {
 public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
};

// "Floating point division by zero".
class EZeroDivide : public EMathError {
 public:
  EZeroDivide() : EMathError("Floating point division by zero") {}
};

// "Floating point overflow".
class EOverflow : public EMathError {
 public:
  EOverflow() : EMathError("Floating point overflow") {}
};

// A combo text that names no ellipsoid of the catalogue.
class EEllipsoidError : public ECalcError {
 public:
  using ECalcError::ECalcError;
};

// An iteration that does not settle, or a point the computation cannot place.
class ERangeError : public ECalcError {
 public:
  using ECalcError::ECalcError;
};

// A failure to open, read or close a file, with its input/output error code.
class EInOutError : public ECalcError {
 public:
  EInOutError(int code, const std::string& message) : ECalcError(message), Code(code) {}
  int Code;
};

}  // namespace gridwright
