#include "helptext.h"

#include "commandline.h"

#include "buildconfig.h"

QByteArray helpText() {
    static_assert(maxCountCharacters == 7, "the help text names the count field's length");
    return QByteArrayLiteral(R"(用法：tavrel-plan [选项] 地址 子网数量

把一个 A、B 或 C 类网络等分为子网。输出与 Tavrel 窗口在同一请求后结果列表
中的内容逐字相同。

  地址      IP 地址的前三段，以点分隔，如 172.16.0 或 172.016.000。每段 1 到 3
            位数字，按窗口的显示补足三位（16 即 016）。可写第四段，但只能是 0。
  子网数量  按窗口子网数量栏的读法：可有前导空格和正负号，$、x 或 0x 之后为十六
            进制；不是整数的文本按 0 处理（即被拒绝）。最多 7 个字符，与窗口的子网
            数量栏相同；更长的文本作为用法错误拒绝，不做截断。以 - 开头的数量（如
            -3）可以直接写；- 后是字母时（如 -x5）请在前面加 --。

选项：
  --saved         输出在窗口中保存结果到文件所写的字节：GBK 编码，每行以 CR LF 结尾
  --csv           每个子网一行 CSV：序号、网络地址、第一个主机、最后一个主机、广播地址
  --json          JSON：请求、类别、网络、掩码、位数、数量，以及每个子网一条记录
  --subnet K      第 K 个子网的掩码、子网地址和广播地址，点分形式和二进制形式，与窗口
                  "子网信息"中显示的第 K 个子网相同
  -h, --help      显示本帮助
  -V, --version   显示版本
  --              其后的参数都不作为选项

默认输出结果列表的文本：UTF-8 编码，每行以 LF 结尾。CSV 和 JSON 的地址都是普通
的点分十进制。窗口会拒绝的请求，在标准错误输出窗口的提示文字，退出状态为 2；
超过 8192 个子网时不询问，直接输出。

退出状态：0 成功（读取端提前关闭管道也算成功）；1 无法写出结果（如磁盘已满）；
2 用法错误或请求被拒绝。

示例：
  tavrel-plan 192.168.1 4
  tavrel-plan --saved 172.16.0 300 > Result.txt
  tavrel-plan --csv 10.0.0 4194304 | head
  tavrel-plan --subnet 3 192.168.1 6


Usage: tavrel-plan [OPTION]... ADDRESS COUNT

Divides a class A, B or C network into equal subnets. The output is, character for
character, what the result list of the Tavrel window holds after the same request.

  ADDRESS  the first three octets of the IP address, dotted, such as 172.16.0 or
           172.016.000. Each octet has one to three digits and is padded to the
           three digits the window shows (16 is 016). A fourth octet may follow,
           but only as 0.
  COUNT    read as the window reads its count field: leading blanks, a sign, and
           hexadecimal digits after $, x or 0x are allowed; a text that is no
           integer counts as 0 (and is refused). At most 7 characters, the length
           of the window's count field; a longer text is refused as a usage error,
           never cut short. A COUNT that begins with - (such as -3) needs no --,
           unless a letter follows the - (such as -x5).

Options:
  --saved         the bytes that saving the result list from the window writes:
                  GBK, each line ended by CR LF
  --csv           one CSV row per subnet: number, network, first host, last host,
                  broadcast address
  --json          JSON: the request, class, network, mask, bit counts and subnet
                  counts, and one record per subnet
  --subnet K      subnet K's mask, subnet address and broadcast address, dotted and
                  as binary octets, as the window's subnet details show subnet K
  -h, --help      show this help
  -V, --version   show the version
  --              no argument after this is an option

By default the result list's text is written in UTF-8 with LF line ends. CSV and
JSON give every address in plain dotted decimal. A request the window refuses
prints the window's message on standard error and exits with status 2; above
8192 subnets there is no question, the listing is written.

Exit status: 0 done (also when the reader closes the pipe early); 1 the output
could not be written (a full disk, for instance); 2 a usage error or a refused
request.

Examples:
  tavrel-plan 192.168.1 4
  tavrel-plan --saved 172.16.0 300 > Result.txt
  tavrel-plan --csv 10.0.0 4194304 | head
  tavrel-plan --subnet 3 192.168.1 6
)");
}

QByteArray versionText() {
    return QByteArrayLiteral("tavrel-plan " TAVREL_VERSION "\n");
}
