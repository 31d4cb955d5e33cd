// The entries of detail/conversions.h, and the choice of the backend that
// serves them: the fastest this processor runs, once per process, unless the
// environment's GROUPED_INT_BACKEND or UseBackend() names another.
#include "grouped_int/detail/conversions.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "backend.h"
#include "grouped_int/backends.h"

namespace grouped_int {

namespace detail {

namespace {

// In the order they are preferred.
constexpr const Backend* kBackends[] = {
#if GROUPED_INT_HAS_AVX512
    &kAvx512Backend,
#endif
    &kScalarBackend,
};

const Backend* Named(std::string_view name) {
  const auto* const found = std::find_if(
      std::begin(kBackends), std::end(kBackends),
      [name](const Backend* backend) { return name == backend->name && backend->runs_here(); });
  return found != std::end(kBackends) ? *found : nullptr;
}

const Backend* Fastest() {
  const auto* const found =
      std::find_if(std::begin(kBackends), std::end(kBackends),
                   [](const Backend* backend) { return backend->runs_here(); });
  return found != std::end(kBackends) ? *found : &kScalarBackend;
}

const Backend* Chosen() {
  const char* const forced = std::getenv("GROUPED_INT_BACKEND");
  const Backend* const named = forced == nullptr ? nullptr : Named(forced);
  return named != nullptr ? named : Fastest();
}

// The first call of each entry chooses the backend, then calls its writer.
char* ChooseThenUtf8(uint64_t m, unsigned shape, char* first, char* last,
                     const Utf8SeparatorLayout& separator, const GroupingPlan& plan);
char16_t* ChooseThenUtf16(uint64_t m, unsigned shape, char16_t* first, char16_t* last,
                          char16_t separator, const GroupingPlan& plan);

// The backend in use. Every thread that finds it unset sets it to the same
// choice; the writers are read with relaxed loads, a plain load each.
std::atomic<const Backend*> chosen{nullptr};
std::atomic<Utf8Writer> utf8_writer{ChooseThenUtf8};
std::atomic<Utf16Writer> utf16_writer{ChooseThenUtf16};

void Use(const Backend* backend) {
  utf8_writer.store(backend->utf8, std::memory_order_relaxed);
  utf16_writer.store(backend->utf16, std::memory_order_relaxed);
  chosen.store(backend, std::memory_order_relaxed);
}

}  // namespace

const Backend& ChosenBackend() {
  const Backend* backend = chosen.load(std::memory_order_relaxed);
  if (backend == nullptr) [[unlikely]] {
    backend = Chosen();
    Use(backend);
  }
  return *backend;
}

namespace {

char* ChooseThenUtf8(uint64_t m, unsigned shape, char* first, char* last,
                     const Utf8SeparatorLayout& separator, const GroupingPlan& plan) {
  return ChosenBackend().utf8(m, shape, first, last, separator, plan);
}
char16_t* ChooseThenUtf16(uint64_t m, unsigned shape, char16_t* first, char16_t* last,
                          char16_t separator, const GroupingPlan& plan) {
  return ChosenBackend().utf16(m, shape, first, last, separator, plan);
}

GROUPED_INT_INLINE Utf8Writer Utf8() {
  return utf8_writer.load(std::memory_order_relaxed);
}
GROUPED_INT_INLINE Utf16Writer Utf16() {
  return utf16_writer.load(std::memory_order_relaxed);
}

GROUPED_INT_INLINE const GroupingPlan& PlanOrThrees(const GroupingPlan* plan) {
  return plan != nullptr ? *plan : kThreesPlan;
}

// The string gets room for the longest text, the text, then its length: in one
// pass with resize_and_overwrite (C++23); otherwise as the longest text's zeros
// appended to an emptied string and a shrink, which writes nothing past size().
template <typename Char, typename Writer, typename Separator>
void ReplaceText(std::basic_string<Char>& text, size_t longest, Writer writer, uint64_t m,
                 unsigned shape, const Separator& separator, const GroupingPlan& plan) {
#if GROUPED_INT_HAS_RESIZE_AND_OVERWRITE
  text.resize_and_overwrite(longest, [&](Char* begin, size_t) {
    return static_cast<size_t>(writer(m, shape, begin, begin + longest, separator, plan) - begin);
  });
#else
  text.clear();
  text.append(longest, Char(0));
  Char* const begin = text.data();
  text.resize(
      static_cast<size_t>(writer(m, shape, begin, begin + longest, separator, plan) - begin));
#endif
}

}  // namespace

char* ToUtf8(uint64_t magnitude, unsigned shape, char* first, char* last,
             const Utf8SeparatorLayout& separator, const GroupingPlan* plan) {
  return Utf8()(magnitude, shape, first, last, separator, PlanOrThrees(plan));
}

char16_t* ToUtf16(uint64_t magnitude, unsigned shape, char16_t* first, char16_t* last,
                  char16_t separator, const GroupingPlan* plan) {
  return Utf16()(magnitude, shape, first, last, separator, PlanOrThrees(plan));
}

void ToUtf8String(uint64_t magnitude, unsigned shape, std::string& text,
                  const Utf8SeparatorLayout& separator, const GroupingPlan* plan) {
  const GroupingPlan& chosen_plan = PlanOrThrees(plan);
  ReplaceText(text, LongestTextOf(shape, separator.width, chosen_plan), Utf8(), magnitude, shape,
              separator, chosen_plan);
}

void ToUtf16String(uint64_t magnitude, unsigned shape, std::u16string& text, char16_t separator,
                   const GroupingPlan* plan) {
  const GroupingPlan& chosen_plan = PlanOrThrees(plan);
  ReplaceText(text, LongestTextOf(shape, 1, chosen_plan), Utf16(), magnitude, shape, separator,
              chosen_plan);
}

}  // namespace detail

std::span<const BackendInfo> Backends() {
  static const auto infos = [] {
    std::array<BackendInfo, std::size(detail::kBackends)> list{};
    for (size_t i = 0; i < list.size(); ++i) {
      list[i] = {detail::kBackends[i]->name, detail::kBackends[i]->runs_here()};
    }
    return list;
  }();
  return infos;
}

const char* BackendInUse() {
  return detail::ChosenBackend().name;
}

bool UseBackend(std::string_view name) {
  const detail::Backend* const backend = detail::Named(name);
  if (backend == nullptr) return false;
  detail::Use(backend);
  return true;
}

}  // namespace grouped_int
