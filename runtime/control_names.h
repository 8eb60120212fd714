// The layout names of the controls of both windows, spelled as the layouts spell them. The
// layout rows, the behaviours and the tests all name a control through these constants, so
// a misspelt name fails to compile instead of reaching a control that is not there.
#pragma once

#define KALVON_CONTROL(name) inline constexpr char name[] = #name;

namespace ctl {

// The window itself rather than one of its controls.
inline constexpr char kWindow[] = "";

// Main window, in layout order.
KALVON_CONTROL(Verrant)
KALVON_CONTROL(其它按钮)
KALVON_CONTROL(随机显示标签)
KALVON_CONTROL(参数框)
KALVON_CONTROL(外形框2)
KALVON_CONTROL(标题栏)
KALVON_CONTROL(关闭按钮)
KALVON_CONTROL(最小化按钮)
KALVON_CONTROL(日志按钮)
KALVON_CONTROL(时钟1)
KALVON_CONTROL(外形框3)
KALVON_CONTROL(外形框1)
KALVON_CONTROL(外形框4)
KALVON_CONTROL(外形框5)
KALVON_CONTROL(选择种类)
KALVON_CONTROL(显示数据)
KALVON_CONTROL(钢材标准)
KALVON_CONTROL(扩展名1)
KALVON_CONTROL(参数1)
KALVON_CONTROL(透明标签29)
KALVON_CONTROL(扩展名2)
KALVON_CONTROL(参数2)
KALVON_CONTROL(透明标签4)
KALVON_CONTROL(扩展名3)
KALVON_CONTROL(单位重量)
KALVON_CONTROL(透明标签5)
KALVON_CONTROL(按钮1)
KALVON_CONTROL(扩展名4)
KALVON_CONTROL(结果2)
KALVON_CONTROL(透明标签6)
KALVON_CONTROL(按钮2)
KALVON_CONTROL(透明标签8)
KALVON_CONTROL(扩展名5)
KALVON_CONTROL(参数3)
KALVON_CONTROL(透明标签7)
KALVON_CONTROL(扩展名6)
KALVON_CONTROL(参数4)
KALVON_CONTROL(透明标签9)
KALVON_CONTROL(外形框7)
KALVON_CONTROL(扩展名7)
KALVON_CONTROL(结果3)
KALVON_CONTROL(透明标签10)
KALVON_CONTROL(按钮3)
KALVON_CONTROL(扩展名8)
KALVON_CONTROL(结果4)
KALVON_CONTROL(透明标签11)
KALVON_CONTROL(按钮4)
KALVON_CONTROL(是否在最前)
KALVON_CONTROL(透明标签1)
KALVON_CONTROL(密度)
KALVON_CONTROL(透明标签2)
KALVON_CONTROL(透明标签22)
KALVON_CONTROL(圆周率)
KALVON_CONTROL(透明标签3)
KALVON_CONTROL(小数位数)

// Log window.
KALVON_CONTROL(假装说明1)
KALVON_CONTROL(假装说明)
KALVON_CONTROL(开发日志)

}  // namespace ctl

#undef KALVON_CONTROL
