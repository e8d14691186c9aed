// Lets code that calls out to a handler learn whether the object it works for
// was destroyed while the handler ran (a button whose click closes and frees
// its form frees the button too), so that it touches the object no more.
//
//   TLifeWatch alive(Life);   // Life: a TLifeSpan member of the object
//   OnClick(this);            // may free the object
//   if (alive.Died()) return;
//
// Classes in this file: TLifeSpan, TLifeWatch. Portable, header only.
#pragma once

class TLifeWatch;

// A member of the watched object: its destruction tells every watch.
class TLifeSpan {
 public:
  TLifeSpan() = default;
  TLifeSpan(const TLifeSpan&) = delete;
  TLifeSpan& operator=(const TLifeSpan&) = delete;
  inline ~TLifeSpan();

 private:
  friend class TLifeWatch;
  TLifeWatch* watches_ = nullptr;  // the watches on the stack now, newest first (not owned)
};

// Lives on the stack of the code that calls out; may outlive the span.
class TLifeWatch {
 public:
  explicit TLifeWatch(TLifeSpan& span) : span_(&span), next_(span.watches_), link_(&span.watches_) {
    if (next_) next_->link_ = &next_;
      // GCC cannot see that the destructor takes the address out again.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
    span.watches_ = this;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  }
  TLifeWatch(const TLifeWatch&) = delete;
  TLifeWatch& operator=(const TLifeWatch&) = delete;
  ~TLifeWatch() {
    if (!span_) return;
    *link_ = next_;
    if (next_) next_->link_ = link_;
  }
  bool Died() const { return span_ == nullptr; }

 private:
  friend class TLifeSpan;
  TLifeSpan* span_;    // null once the span is gone
  TLifeWatch* next_;   // the watch made before this one
  TLifeWatch** link_;  // the pointer that points to this watch
};

inline TLifeSpan::~TLifeSpan() {
  for (TLifeWatch* w = watches_; w; w = w->next_) w->span_ = nullptr;
}
