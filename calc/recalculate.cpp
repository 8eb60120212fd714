/*
 * Reads the unit weight in column 2 of the table's selected row and six text fields of the main
 * window, hands them to computeResults, and writes its four texts into the result fields. Every
 * read happens before any write, so writing the results cannot change what the same pass reads.
 */
#include "calc/recalculate.h"

#include "calc/compute_results.h"
#include "runtime/control_names.h"

namespace calc {

void recalculate(rt::WindowOps& ops)
{
    using rt::WindowId;
    const auto field = [&ops](std::string_view name) {
        return ops.readText(WindowId::Main, name, rt::prop::kContent);
    };
    // With no row selected the row is -1, whose cells read empty: a unit weight of 0.
    const int row = ops.readNumber(WindowId::Main, ctl::显示数据, rt::prop::kCurrentRow);
    Inputs in;
    in.tableUnitWeight = ops.getItemText(WindowId::Main, ctl::显示数据, row, 2);
    in.density = field(ctl::密度);
    in.decimals = field(ctl::小数位数);
    in.count = field(ctl::参数1);
    in.length = field(ctl::参数2);
    in.knownWeight = field(ctl::参数3);
    in.stockLength = field(ctl::参数4);

    const Results out = computeResults(in);
    ops.writeText(WindowId::Main, ctl::单位重量, rt::prop::kContent, out.unitWeight);
    ops.writeText(WindowId::Main, ctl::结果2, rt::prop::kContent, out.totalWeight);
    ops.writeText(WindowId::Main, ctl::结果3, rt::prop::kContent, out.lengthFromWeight);
    ops.writeText(WindowId::Main, ctl::结果4, rt::prop::kContent, out.barCount);
}

}  // namespace calc
