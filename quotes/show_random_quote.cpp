#include "quotes/show_random_quote.h"

#include "runtime/control_names.h"

namespace quotes {

void showRandomQuote(rt::WindowOps& ops, const QuoteTable& table)
{
    ops.writeText(rt::WindowId::Main, ctl::随机显示标签, rt::prop::kCaption,
                  table.slot(pickQuoteSlot()));
}

}  // namespace quotes
