// An arranged coefficient set of any degree as the records of its groups of four orders
// (ArrangedSet::Record): those of the set itself above degree 12, or made here from the
// fixed arrangement up to degree 12. For the sums that walk the orders and degrees in
// their own way (along a circle of latitude, over several points at once).
#pragma once

#include <vector>

#include "field_synthesis.h"

namespace norvane {

class SetRecords {
 public:
  SetRecords() = default;
  // A copy holds its own records up to degree 12 and reads the same set's above.
  SetRecords(const SetRecords& other);
  SetRecords& operator=(const SetRecords& other);
  SetRecords(SetRecords&&) noexcept = default;
  SetRecords& operator=(SetRecords&&) noexcept = default;

  // Takes SET: above degree 12 its own records (SET must then outlive the view), up to
  // degree 12 records made from its fixed arrangement. Allocates only for a degree
  // higher than any before.
  void assign(const ArrangedSet& set);

  int degree() const { return degree_; }
  // The records, grouped as ArrangedSet::group lays them out.
  const ArrangedSet::Record* records() const { return records_; }
  // F(m), m = 0 .. degree() + 3, zero above the degree (ArrangedSet::diagonal).
  const double* diagonal() const { return diagonal_; }

 private:
  int degree_ = 0;
  const ArrangedSet::Record* records_ = nullptr;
  const double* diagonal_ = nullptr;
  std::vector<ArrangedSet::Record> lowRecords_;
  std::vector<double> lowDiagonal_;
};

}  // namespace norvane
