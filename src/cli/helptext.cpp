/*
 * Holds the program's two fixed texts, the version line and the bilingual help, as byte arrays
 * whose contents are settled when the program is built; nothing is read, formatted or translated
 * at run time. The help is one long literal written by hand, so a changed option or default
 * reaches it only when someone edits it. Compile-time checks tie four limits it names to the
 * constants that hold them, and a mismatch stops the build. The two functions share no state and
 * do not call each other, so their order does not matter.
 */
#include "cli/helptext.h"

#include "cli/commandline.h"
#include "cli/planfileerrors.h"

#include "planning/planfileproblem.h"

#include "buildconfig.h"

namespace cli::texts {

// No formatting takes place here: the preprocessor puts TAVREL_VERSION in its place and the
// compiler joins the three neighbouring literals into one. With a version text X the result is
// "tavrel-plan X" and a line feed.
QByteArray versionText() {
    // TAVREL_VERSION has to expand to a quoted string literal. A bare number or a variable would
    // not join with its neighbours, and QByteArrayLiteral takes the length from the literal at
    // compile time, so neither a pointer nor a QString will do. The line feed is part of the text,
    // which therefore carries its own line end.
    return QByteArrayLiteral("tavrel-plan " TAVREL_VERSION "\n");
}

// The two halves, parted by two empty lines, give the same rules in the same order: usage lines,
// forms, options, exit statuses, examples. An edit to one belongs in the other too; their example
// commands differ only in a file name, 路由.txt and routes.txt. Just the limits asserted below are
// checked against code. Others stand in the text alone as far as this function goes, such as the
// 8192 subnets, the /30 for --hosts and the 2^53 - 1 for JSON counts, which cli/jsontext.h has as
// largestJsonNumber. Whoever changes one of those must look for it here by hand.
QByteArray helpText() {
    // A failed check stops the build with its message and costs nothing at run time. The 7 is in
    // the COUNT paragraph of both halves, as "最多 7 个字符" and "At most 7 characters", so a new limit
    // means editing both places and then this line. By the text's rule 4194304, with exactly 7
    // characters, is still accepted, while +4194304 has 8 and is refused whole instead of being
    // cut.
    static_assert(maxCountCharacters == 7, "the help text names the count field's length");
    // The range of G is written out twice, as "0 到 1000" and "0 to 1000". The help sizes a need by
    // its hosts times (100 + G)%, rounded up before the subnet is chosen. With G at 1000 a need
    // grows to 11 times its hosts, 50 becoming 550; with G at 20, 7 hosts give 8.4 and so count as
    // 9.
    static_assert(maxGrowthPercent == 1000, "the help text names the largest growth");
    // Both limits sit in one check because the help gives them in one sentence, "64 MiB or 500000
    // items", once in each language. The size is in binary units: 64 shifted left by 20 is
    // 67,108,864 bytes, so a constant of 64,000,000 would fail here. The English half says
    // "above", which leaves a file of exactly either size allowed; the Chinese "超过" says the same.
    // If one constant changes, both sentences need the new number before the check is altered.
    static_assert(planning::MaxPlanFileBytes == qint64(64) << 20 &&
                      planning::MaxPlanFileItems == 500'000,
                  "the help text names the largest plan file");
    return QByteArrayLiteral(R"(用法：tavrel-plan [选项] 地址 子网数量
      tavrel-plan 地址块 (--count N | --hosts H | --prefix Q | --needs 列表) [--csv | --json]
      tavrel-plan IP地址[/前缀长度 | /掩码] [掩码] [--json]
      tavrel-plan (--summarize | --ranges | --supernet | --overlaps) [项… | -] [--csv | --json]
      tavrel-plan 地址块 --exclude [项… | -] [--csv | --json]
      tavrel-plan 地址块 --needs 列表 [--existing 列表] [--growth G] [--nibble] [--save 文件]
                  [--csv | --json]
      tavrel-plan --open 文件 [--csv | --json]
      tavrel-plan --check 文件

第一种形式把一个 A、B 或 C 类网络等分为子网，输出与 Tavrel 窗口在同一请求后结果
列表中的内容逐字相同。第二种形式划分任意 IPv4 或 IPv6 地址块：等分为 N 个子网、
等分为每个至少有 H 台可用主机的子网、列出每个 /Q 子网，或按需求列表分配大小不同的
子网（VLSM）。给出 --count、--hosts、--prefix、--needs 之一时为第二种形式。第三
种形式给出一个地址的详细信息；后两种形式是地址集合的运算，由各自的选项选定。

地址详情：一个完整的 IPv4 或 IPv6 地址，可带 /前缀长度 或 /掩码，也可在后面另写
一个掩码参数（192.168.1.77 255.255.255.192）；不连续的掩码被拒绝。一个地址块而没有
划分方式时也给出它的详情。只有地址时，IPv4 按它的类别取网络（A 类 /8、B 类 /16、
C 类 /24；D、E 类没有网络，按 /32），IPv6 按 /128，并在标准错误输出一条说明。默认
输出中文表格：地址、网络、掩码和通配符掩码、广播地址、第一个和最后一个主机、可用
主机数、地址总数、类别、地址类型（私有地址、本地链路、组播等）、反向解析名称和
区域、IPv6 的完整形式，以及标出网络位和主机位分界的二进制地址和掩码。--json 输出
一个对象，依次为 address, network, prefix, mask, wildcard, broadcast, first_host,
last_host, hosts, addresses, class, kind, reverse_name, reverse_zones（IPv6 的
mask、wildcard、broadcast 和 class 为 null）。

地址集合：每一项是一个地址、一个地址块（主机位不为 0 时取它所在的网络，并输出
说明）或一个范围 起始地址-结束地址（「-」两边可有空格，两端同为 IPv4 或同为
IPv6）。没有给出项或唯一的项是 - 时，从标准输入读取：各项以空格、逗号或换行分隔，
# 到行尾为注释，空行不计。IPv4 和 IPv6 可以混在一起；结果先列 IPv4，后列 IPv6，
各按地址顺序。
  --summarize     汇总：恰好覆盖所有项的最少的对齐地址块
  --ranges        合并为范围：同样的并集，写成最大的 起始地址-结束地址 范围
  --supernet      超网：包含所有项的最小的一个地址块（只能是同一类地址）；--json 时
                  还给出其中没有被各项覆盖的地址数 uncovered
  --overlaps      重叠检查：与前面某一项有共同地址的每一项，和最先与它重叠的那一项，
                  每行 项<Tab>前面的项；有重叠时退出状态为 1，没有时为 0
  地址块 --exclude
                  排除：从地址块中去掉各项后剩下的部分，写成最少的对齐地址块（地址块
                  以外的项不计）
默认每行一个结果，没有别的内容，便于接到其他程序：地址块总写成 网络地址/前缀长度
（/32 和 /128 也写出），范围写成 起始地址-结束地址。--csv 的表头为
network,prefix,first,last,addresses（--ranges 为 first,last,addresses，--overlaps
为 item,earlier），--json 为同样内容的记录。几百万项也只排序一次，再扫描一遍。

  地址      IP 地址的前三段，以点分隔，如 172.16.0 或 172.016.000。每段 1 到 3
            位数字，按窗口的显示补足三位（16 即 016）。可写第四段，但只能是 0。
            按类别划分只用属于该类网络的各段（10.20.0 划分整个 10.0.0.0/8），
            其后各段不为 0 时在标准错误输出一条说明。
  子网数量  按窗口子网数量栏的读法：可有前导空格和正负号，$、x 或 0x 之后为十六
            进制；不是整数的文本按 0 处理（即被拒绝）。最多 7 个字符，与窗口的子网
            数量栏相同；更长的文本作为用法错误拒绝，不做截断。以 - 开头的数量（如
            -3）可以直接写；- 后是字母时（如 -x5）请在前面加 --。
  地址块    地址/前缀长度：IPv4 如 192.168.1.0/24（每段 0 到 255，不以 0 开头），
            IPv6 为 RFC 4291 的任一写法，如 2001:db8::/48。主机部分不为 0 时（如
            192.168.1.77/24）划分它所在的网络，并在标准错误输出一条说明。

划分方式（地址块形式，选一个）：
  --count N       等分为至少 N 个子网：前缀加 N 以 2 为底的对数（向上取整），列出
                  全部 2 的幂个子网
  --hosts H       等分为每个至少有 H 台可用主机的最小子网（IPv4 最长 /30）
  --prefix Q      列出每个 /Q 子网（Q 或 /Q）
  --needs 列表    按需求分配：以逗号分隔的需求，每项为 主机数 或 名称=主机数（名称为
                  不含 , 和 = 的任意文字）。每项得到能容纳它的最小子网（IPv4 可用主机
                  为 2 的幂减 2，点对点链路的 2 台主机得到 /30），从大到小、同样大小
                  按给出的顺序，从地址块开头依次排列；剩余空间以最少的对齐地址块列出
  --needs @文件   从文件读取需求，--needs - 从标准输入读取：每行一项，可以是
                  「名称<Tab>主机数」（电子表格的两列）、「名称,主机数」、「名称=主机数」
                  或只有主机数，与窗口的粘贴相同；空行不计，第一行是列标题时跳过，主机数
                  可写成 1,000 或 1 000。需求再多也不受命令行长度的限制；无法读取的行按
                  行号指出
  地址块、数值和每项需求前后的空格不计。

按需求分配的选项：
  --existing 列表 网络中已有的子网，以逗号分隔，每项为 地址块 或 名称=地址块。规划
                  原样保留它们，每项需求放在不与它们及之前的需求重叠的最低对齐地址；
                  输出多一列 kind（见 --open）。现有子网不在地址块内或互相重叠时拒绝
  --existing @文件
                  从文件读取现有子网，--existing - 从标准输入读取：每行一项，可以是
                  「名称<Tab>地址块」、「名称,地址块」、「名称=地址块」或只有地址块，与
                  窗口的粘贴相同；无法读取的行按行号和列号指出，不在地址块内或重叠的
                  现有子网按行号指出。--needs 与 --existing 不能都用 -
  --growth G      增长余量：每项需求的主机数先乘以 (100+G)%（向上取整）再定子网大小，
                  G 为 0 到 1000 的整数
  --nibble        （仅 IPv6）子网前缀取 4 的倍数（半字节边界），即容纳需求的子网所在的
                  那个块
  --existing、--growth 和 --nibble 只能与 --needs 同用。

计划文件（.tavrelplan，子网规划窗口保存和打开的文件）：
  --save 文件     （地址块形式）把规划保存为计划文件，与窗口保存的字节相同，结果照常
                  输出。先写入同一文件夹中的临时文件，写完再替换原文件，失败时原文件
                  不变；文件是符号链接时写入它指向的文件
  --open 文件     输出计划文件中的规划（包括手工编辑），格式与地址块形式相同（表格、
                  --csv 或 --json），CSV 最后多一列 kind，JSON 每行多一个 kind 键：
                  allocated（已分配）、existing（现有子网）或 free（空闲）。现有子网按
                  地址顺序列在子网之间，只有名称，没有序号和需求；手工划分或命名的子网
                  没有需求（JSON 中为 null）；备注不输出
  --check 文件    检查计划文件，每个错误一行：文件、行号和键、原因（主机位不为 0、不在
                  地址块内、与另一行重叠、未列出的现有子网、小于所需主机数）。有错误时
                  退出状态为 1，没有错误时不输出、退出状态为 0
  无法读取的计划文件（不存在、不是 JSON、版本更新、超过 64 MiB 或 500000 项）按请求
  被拒绝处理：说明原因和位置，退出状态为 2。

选项：
  --saved         （地址 子网数量 形式）输出在窗口中保存结果到文件所写的字节：GBK
                  编码，每行以 CR LF 结尾
  --csv           每个子网一行 CSV。地址 子网数量 形式：序号、网络地址、第一个主机、
                  最后一个主机、广播地址。地址块形式的表头为
                  number,name,needed,network,prefix,mask,first_host,last_host,broadcast,hosts，
                  名称按 RFC 4180 加引号；按需求分配时空闲地址块跟在后面，其 number、
                  name、needed 为空；IPv6 的 mask 和 broadcast 为空；IPv4 的 /31 和 /32
                  子网没有广播地址，broadcast 也为空（RFC 3021 的 /31 点对点链路没有
                  广播地址，两个地址都是主机），表格中该格空白，JSON 中为 null
  --json          JSON：地址 子网数量 形式为请求、类别、网络、掩码、位数、数量和每个子网
                  一条记录；地址块形式为概要、subnets 和 free。计数不超过 2 的 53 次方减 1
                  时为数字，更大时为十进制数字的字符串，从不舍入
  --subnet K      （地址 子网数量 形式）第 K 个子网的掩码、子网地址和广播地址，点分形式
                  和二进制形式，与窗口"子网信息"中显示的第 K 个子网相同
  -h, --help      显示本帮助
  -V, --version   显示版本
  --              其后的参数都不作为选项

地址 子网数量 形式默认输出结果列表的文本，地址块形式默认输出中文表格：概要、每个子网
一行（各列对齐），按需求分配时其后是空闲地址块；都是 UTF-8 编码，每行以 LF 结尾。
CSV 和 JSON 的地址为普通的点分十进制（IPv4）或 RFC 5952 形式（IPv6）。子网按顺序
边算边输出，多少个都不多占内存。窗口会拒绝的请求和不能满足的划分，在标准错误输出
中文和英文的说明，退出状态为 2；超过 8192 个子网时不询问，直接输出。

无法读取的项被拒绝，说明中指出是第几个参数或标准输入的第几行，退出状态为 2，标准
输出没有任何内容。

退出状态：0 成功（读取端提前关闭管道也算成功）；1 无法写出结果或保存计划文件（如磁盘
已满），--overlaps 发现了重叠，或 --check 发现错误；2 用法错误或请求被拒绝。

示例：
  tavrel-plan 192.168.1 4
  tavrel-plan --saved 172.16.0 300 > Result.txt
  tavrel-plan --csv 10.0.0 4194304 | head
  tavrel-plan --subnet 3 192.168.1 6
  tavrel-plan 10.20.0.0/16 --count 64
  tavrel-plan 172.16.0.0/22 --hosts 30
  tavrel-plan 2001:db8::/48 --prefix 64 --csv | head
  tavrel-plan 192.77.33.0/24 --needs 'LAN1=50,LAN2=25,LAN3=10,LAN4=10,LAN5=6,WAN1=2,WAN2=2,WAN3=2'
  tavrel-plan 10.0.0.0/8 --needs '销售=500,研发=250,WAN1=2' --json
  tavrel-plan 192.168.1.77/26
  tavrel-plan 192.168.1.77 255.255.255.192 --json
  tavrel-plan 2001:db8::1/64
  tavrel-plan --summarize 172.16.12.0/24 172.16.13.0/24 172.16.14.0/24 172.16.15.0/24
  tavrel-plan --summarize - < 路由.txt
  tavrel-plan --ranges --csv 10.0.0.0/25 10.0.0.128/25 '10.0.1.0 - 10.0.1.9'
  tavrel-plan --supernet --json 10.1.0.0/24 10.1.3.0/24
  tavrel-plan 10.0.0.0/8 --exclude 10.1.0.0/16 10.200.0.0/13
  tavrel-plan --overlaps 10.0.0.0/16 10.0.128.0/17 2001:db8::/48
  tavrel-plan 10.1.0.0/16 --needs 'LAN1=500,LAN2=200' --existing 'core=10.1.0.0/24' --growth 20 --save site.tavrelplan
  tavrel-plan 2001:db8::/48 --needs 'lab=300,dmz=40' --nibble
  tavrel-plan --open site.tavrelplan --csv
  tavrel-plan --check site.tavrelplan


Usage: tavrel-plan [OPTION]... ADDRESS COUNT
       tavrel-plan BLOCK (--count N | --hosts H | --prefix Q | --needs LIST) [--csv | --json]
       tavrel-plan IP[/PREFIX | /MASK] [MASK] [--json]
       tavrel-plan (--summarize | --ranges | --supernet | --overlaps) [ITEM... | -] [--csv | --json]
       tavrel-plan BLOCK --exclude [ITEM... | -] [--csv | --json]
       tavrel-plan BLOCK --needs LIST [--existing LIST] [--growth G] [--nibble] [--save FILE]
                   [--csv | --json]
       tavrel-plan --open FILE [--csv | --json]
       tavrel-plan --check FILE

The first form divides a class A, B or C network into equal subnets. The output
is, character for character, what the result list of the Tavrel window holds
after the same request. The second form divides any IPv4 or IPv6 block: into N
equal subnets, into equal subnets of at least H usable hosts, into every /Q, or
by a list of needs into subnets of different sizes (VLSM). Any of --count,
--hosts, --prefix and --needs makes the second form. The third form shows an
address's details; the last two work on address sets, each chosen by its
option.

An address's details: a whole IPv4 or IPv6 address, with /PREFIX or /MASK, or
with a MASK as the next argument (192.168.1.77 255.255.255.192); a mask that is
not contiguous is refused. A BLOCK with no way to divide it shows its details
too. An address alone takes its class's network if IPv4 (A /8, B /16, C /24; D
and E have none and are taken as a /32), or its /128 if IPv6, and a note on
standard error says so. By default a table in Chinese: the address, network,
mask and wildcard, broadcast address, first and last host, usable hosts, total
addresses, class, kind (private, link-local, multicast...), reverse DNS name and
zones, the full IPv6 form, and the address and mask in binary with the boundary
between network and host bits marked. --json writes one object with the keys
address, network, prefix, mask, wildcard, broadcast, first_host, last_host,
hosts, addresses, class, kind, reverse_name, reverse_zones (mask, wildcard,
broadcast and class are null for IPv6).

Address sets: each ITEM is an address, a block (one with host bits set stands for
its network, with a note) or a range FIRST-LAST (blanks around - allowed, both
ends of one family). With no ITEM, or the one ITEM -, the items are read from
standard input: apart by blanks, commas or line ends, # starts a comment to the
end of its line, blank lines are nothing. IPv4 and IPv6 may be mixed; results
list IPv4 first, then IPv6, each in address order.
  --summarize     the fewest aligned blocks that cover exactly the items
  --ranges        the same union as the longest ranges FIRST-LAST
  --supernet      the one smallest block that holds every item (one family);
                  with --json also how many of its addresses the items leave
                  out, "uncovered"
  --overlaps      each item that shares an address with an item before it,
                  and the first such earlier item, as ITEM<TAB>EARLIER; exit
                  status 1 when any overlap exists, 0 when none
  BLOCK --exclude what remains of BLOCK once the items are taken out, as the
                  fewest aligned blocks (items outside BLOCK do not matter)
By default one result a line and nothing else, to pipe into other tools: a
block always as NETWORK/PREFIX (/32 and /128 too), a range as FIRST-LAST. --csv
writes the header network,prefix,first,last,addresses (--ranges:
first,last,addresses; --overlaps: item,earlier), --json the same as records.
Millions of items are sorted once, then swept once.

  ADDRESS  the first three octets of the IP address, dotted, such as 172.16.0 or
           172.016.000. Each octet has one to three digits and is padded to the
           three digits the window shows (16 is 016). A fourth octet may follow,
           but only as 0. A class plan takes only its class's own octets
           (10.20.0 divides all of 10.0.0.0/8); when the octets after them are
           not 0, a note on standard error says so.
  COUNT    read as the window reads its count field: leading blanks, a sign, and
           hexadecimal digits after $, x or 0x are allowed; a text that is no
           integer counts as 0 (and is refused). At most 7 characters, the length
           of the window's count field; a longer text is refused as a usage error,
           never cut short. A COUNT that begins with - (such as -3) needs no --,
           unless a letter follows the - (such as -x5).
  BLOCK    ADDRESS/PREFIX: IPv4 such as 192.168.1.0/24 (octets 0 to 255, no
           leading zeros), IPv6 in any form RFC 4291 allows, such as
           2001:db8::/48. A block with host bits set (192.168.1.77/24) is planned
           from its network, and a note on standard error says so.

Ways to divide a BLOCK (one of them):
  --count N       into at least N equal subnets: the prefix grows by log2 N
                  rounded up, and all the subnets that many bits give are listed
  --hosts H       into the smallest equal subnets of at least H usable hosts
                  (IPv4 no longer than /30)
  --prefix Q      every /Q of the block (Q or /Q)
  --needs LIST    by needs: comma-separated, each HOSTS or NAME=HOSTS (a NAME is
                  any text without , or =). Each need gets the smallest subnet
                  that holds it (IPv4 subnets hold a power of two less 2 hosts,
                  so a point-to-point need of 2 gets a /30), placed largest first,
                  needs of one size in the order given, from the start of the
                  block; the space left follows as the fewest aligned blocks
  --needs @FILE   the needs from a file, or with --needs - from standard input:
                  one a line, as NAME<Tab>HOSTS (a spreadsheet's two columns),
                  NAME,HOSTS, NAME=HOSTS or HOSTS alone, as the window's paste
                  reads them; blank lines are skipped, a first line of column
                  titles too, and HOSTS may be written 1,000 or 1 000. Any number
                  of needs, whatever the command line holds; a line that cannot be
                  read is named by its number
  Blanks around the BLOCK, the values and each need are ignored.

With --needs:
  --existing LIST the subnets the network has already, comma-separated, each
                  BLOCK or NAME=BLOCK. The plan keeps them where they are and
                  places each need at the lowest aligned address clear of them and
                  of the needs before it; the output gains the kind column (see
                  --open). Existing subnets outside the BLOCK or overlapping each
                  other are refused
  --existing @FILE
                  the existing subnets from a file, or with --existing - from
                  standard input: one a line, as NAME<Tab>BLOCK, NAME,BLOCK,
                  NAME=BLOCK or BLOCK alone, as the window's paste reads them; a
                  line that cannot be read is named by its line and column, subnets
                  outside the BLOCK or overlapping by their lines. --needs and
                  --existing cannot both be -
  --growth G      room to grow: each need's hosts times (100 + G)%, rounded up,
                  before its subnet is sized; G a whole number from 0 to 1000
  --nibble        (IPv6 only) subnet prefixes on nibble boundaries, a multiple of
                  4: the block that holds the need's subnet
  --existing, --growth and --nibble go with --needs alone.

Plan files (.tavrelplan, as the planner window saves and opens them):
  --save FILE     (BLOCK form) saves the plan as a plan file, the bytes the window
                  saves, and writes the output as ever. The file is written beside
                  FILE and moved over it once whole, so a failed save leaves FILE
                  as it was; a link is saved through to the file it names
  --open FILE     the plan in FILE, hand edits included, written as the BLOCK
                  form writes its plan (the table, --csv or --json), with one more
                  CSV column, kind, and a "kind" key on every JSON row: allocated,
                  existing or free. Existing subnets come among the subnets in
                  address order, with their name and no number or needed hosts;
                  subnets split or named by hand have no needed hosts (null in
                  JSON); notes are not written
  --check FILE    every fault of FILE one a line: the file, the line and key, and
                  the fault (host bits set, outside the block, overlapping another
                  line, an existing subnet not listed, smaller than its hosts).
                  Exit status 1 if there is any, 0 and nothing written if none
  A plan file that cannot be read (missing, not JSON, a newer version, above
  64 MiB or 500000 items) is refused with its reason and place, status 2.

Options:
  --saved         (ADDRESS COUNT) the bytes that saving the result list from the
                  window writes: GBK, each line ended by CR LF
  --csv           one CSV row per subnet. ADDRESS COUNT: number, network, first
                  host, last host, broadcast address. BLOCK: the header
                  number,name,needed,network,prefix,mask,first_host,last_host,broadcast,hosts,
                  names quoted as RFC 4180 says; the free blocks of a plan by
                  needs follow with number, name and needed empty; mask and
                  broadcast are empty for IPv6. IPv4 /31 and /32 subnets have no
                  broadcast address, so broadcast is empty for them too (a /31
                  point-to-point link has none, as RFC 3021 says: both its
                  addresses are hosts); the table leaves the cell blank, JSON
                  gives null
  --json          JSON. ADDRESS COUNT: the request, class, network, mask, bit
                  counts and subnet counts, and one record per subnet. BLOCK: the
                  summary, "subnets" and "free". A count up to 2^53 - 1 is a
                  number, a larger one a string of decimal digits: never rounded
  --subnet K      (ADDRESS COUNT) subnet K's mask, subnet address and broadcast
                  address, dotted and as binary octets, as the window's subnet
                  details show subnet K
  -h, --help      show this help
  -V, --version   show the version
  --              no argument after this is an option

By default the ADDRESS COUNT form writes the result list's text, the BLOCK form
a table in Chinese: the summary, one aligned row per subnet and, for needs, the
free blocks after them; both in UTF-8 with LF line ends. CSV and JSON give every
address in plain dotted decimal (IPv4) or in RFC 5952 form (IPv6). Subnets are
written as they are worked out: any number of them takes no more memory. A
request the window refuses, or a plan the block cannot have, prints a message in
Chinese and English on standard error and exits with status 2; above 8192 subnets
there is no question, the listing is written.

An item that cannot be read is refused naming its argument number or its line
of standard input, with exit status 2 and nothing on standard output.

Exit status: 0 done (also when the reader closes the pipe early); 1 the output
or the plan file could not be written (a full disk, for instance), --overlaps
found an overlap, or --check found a fault; 2 a usage error or a refused request.

Examples:
  tavrel-plan 192.168.1 4
  tavrel-plan --saved 172.16.0 300 > Result.txt
  tavrel-plan --csv 10.0.0 4194304 | head
  tavrel-plan --subnet 3 192.168.1 6
  tavrel-plan 10.20.0.0/16 --count 64
  tavrel-plan 172.16.0.0/22 --hosts 30
  tavrel-plan 2001:db8::/48 --prefix 64 --csv | head
  tavrel-plan 192.77.33.0/24 --needs 'LAN1=50,LAN2=25,LAN3=10,LAN4=10,LAN5=6,WAN1=2,WAN2=2,WAN3=2'
  tavrel-plan 10.0.0.0/8 --needs '销售=500,研发=250,WAN1=2' --json
  tavrel-plan 192.168.1.77/26
  tavrel-plan 192.168.1.77 255.255.255.192 --json
  tavrel-plan 2001:db8::1/64
  tavrel-plan --summarize 172.16.12.0/24 172.16.13.0/24 172.16.14.0/24 172.16.15.0/24
  tavrel-plan --summarize - < routes.txt
  tavrel-plan --ranges --csv 10.0.0.0/25 10.0.0.128/25 '10.0.1.0 - 10.0.1.9'
  tavrel-plan --supernet --json 10.1.0.0/24 10.1.3.0/24
  tavrel-plan 10.0.0.0/8 --exclude 10.1.0.0/16 10.200.0.0/13
  tavrel-plan --overlaps 10.0.0.0/16 10.0.128.0/17 2001:db8::/48
  tavrel-plan 10.1.0.0/16 --needs 'LAN1=500,LAN2=200' --existing 'core=10.1.0.0/24' --growth 20 --save site.tavrelplan
  tavrel-plan 2001:db8::/48 --needs 'lab=300,dmz=40' --nibble
  tavrel-plan --open site.tavrelplan --csv
  tavrel-plan --check site.tavrelplan
)");
}

} // namespace cli::texts
