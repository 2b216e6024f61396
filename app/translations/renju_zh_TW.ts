<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>Renju</name>
    <message>
        <source>尚未有交手記錄</source>
        <translation>尚未有交手記錄</translation>
    </message>
    <message>
        <source>你贏了%5d局<byte value="xd"/>
<byte value="xd"/>
你輸了%5d局<byte value="xd"/>
<byte value="xd"/>
勝率為%3d.%02d%%</source>
        <translation>你贏了%5d局<byte value="xd"/>
<byte value="xd"/>
你輸了%5d局<byte value="xd"/>
<byte value="xd"/>
勝率為%3d.%02d%%</translation>
    </message>
    <message>
        <source>勝負統計</source>
        <translation>勝負統計</translation>
    </message>
    <message>
        <source>cannot be opened: %1.</source>
        <translation>無法開啟：%1。</translation>
    </message>
    <message>
        <source>is not a regular file.</source>
        <translation>不是一般檔案。</translation>
    </message>
    <message>
        <source>is too big: more than %1 bytes.</source>
        <translation>太大：超過 %1 位元組。</translation>
    </message>
    <message>
        <source>cannot be read: %1.</source>
        <translation>無法讀取：%1。</translation>
    </message>
    <message>
        <source>is not a text file in UTF-8.</source>
        <translation>不是 UTF-8 文字檔。</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>The help file %1 %2</source>
        <translation>說明檔 %1 %2</translation>
    </message>
    <message>
        <source>The help file %1 has no topic %2.</source>
        <translation>說明檔 %1 沒有第 %2 號主題。</translation>
    </message>
    <message>
        <source>Topic %1 of the help file %2 is too long to show: more than %3 characters.</source>
        <translation>說明檔 %2 的第 %1 號主題太長，無法顯示：超過 %3 個字元。</translation>
    </message>
    <message>
        <source>The help file %1 was not found. Looked in:</source>
        <translation>找不到說明檔 %1。已找過：</translation>
    </message>
    <message>
        <source>花月</source>
        <translation>花月</translation>
    </message>
    <message>
        <source>寒星</source>
        <translation>寒星</translation>
    </message>
    <message>
        <source>溪月</source>
        <translation>溪月</translation>
    </message>
    <message>
        <source>疏星</source>
        <translation>疏星</translation>
    </message>
    <message>
        <source>殘月</source>
        <translation>殘月</translation>
    </message>
    <message>
        <source>雨月</source>
        <translation>雨月</translation>
    </message>
    <message>
        <source>金星</source>
        <translation>金星</translation>
    </message>
    <message>
        <source>松月</source>
        <translation>松月</translation>
    </message>
    <message>
        <source>丘月</source>
        <translation>丘月</translation>
    </message>
    <message>
        <source>新月</source>
        <translation>新月</translation>
    </message>
    <message>
        <source>瑞星</source>
        <translation>瑞星</translation>
    </message>
    <message>
        <source>山月</source>
        <translation>山月</translation>
    </message>
    <message>
        <source>遊星</source>
        <translation>遊星</translation>
    </message>
    <message>
        <source>浦月</source>
        <translation>浦月</translation>
    </message>
    <message>
        <source>長星</source>
        <translation>長星</translation>
    </message>
    <message>
        <source>峽月</source>
        <translation>峽月</translation>
    </message>
    <message>
        <source>恆星</source>
        <translation>恆星</translation>
    </message>
    <message>
        <source>水月</source>
        <translation>水月</translation>
    </message>
    <message>
        <source>流星</source>
        <translation>流星</translation>
    </message>
    <message>
        <source>雲月</source>
        <translation>雲月</translation>
    </message>
    <message>
        <source>嵐月</source>
        <translation>嵐月</translation>
    </message>
    <message>
        <source>銀月</source>
        <translation>銀月</translation>
    </message>
    <message>
        <source>明星</source>
        <translation>明星</translation>
    </message>
    <message>
        <source>斜月</source>
        <translation>斜月</translation>
    </message>
    <message>
        <source>名月</source>
        <translation>名月</translation>
    </message>
    <message>
        <source>慧星</source>
        <translation>慧星</translation>
    </message>
    <message>
        <source>OK(&amp;O)</source>
        <translation>確定(&amp;O)</translation>
    </message>
    <message>
        <source>Cancel(&amp;C)</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <source>Choose a start type</source>
        <translation>選擇開局</translation>
    </message>
    <message>
        <source>Not bad, it costs me so many moves to win</source>
        <translation>不錯嘛，我下了這麼多手才贏</translation>
    </message>
    <message>
        <source>Be smart, ok?</source>
        <translation>聰明一點，好嗎？</translation>
    </message>
    <message>
        <source>So easy to defeat you</source>
        <translation>要打敗你真容易</translation>
    </message>
    <message>
        <source>You need more practice</source>
        <translation>你需要多加練習</translation>
    </message>
    <message>
        <source>What? I lost?</source>
        <translation>什麼？我輸了？</translation>
    </message>
    <message>
        <source>I was desigend by a stupid programmer, not my fault</source>
        <translation>設計我的程式設計師太笨了，不是我的錯</translation>
    </message>
    <message>
        <source>You can not be always lucky</source>
        <translation>你不會永遠這麼幸運</translation>
    </message>
    <message>
        <source>Message: </source>
        <translation>訊息</translation>
    </message>
    <message>
        <source>You lost by playing a prohibited move

</source>
        <translation>你下了禁手，輸了

</translation>
    </message>
    <message>
        <source>Message: ...</source>
        <translation>訊息</translation>
    </message>
    <message>
        <source>Umm, better than naive</source>
        <translation>嗯，比初學者強</translation>
    </message>
    <message>
        <source>哇! 居然下成和棋.</source>
        <translation>哇! 居然下成和棋.</translation>
    </message>
    <message>
        <source>請決定先後手</source>
        <translation>請決定先後手</translation>
    </message>
    <message>
        <source>我選擇【%1】開局，你是否仍要持白子？</source>
        <translation>我選擇【%1】開局，你是否仍要持白子？</translation>
    </message>
    <message>
        <source>五子棋</source>
        <translation>五子棋</translation>
    </message>
    <message>
        <source>我選擇下黑棋，請你下第四手</source>
        <translation>我選擇下黑棋，請你下第四手</translation>
    </message>
    <message>
        <source>One move no more than</source>
        <translation>每步不超過</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Time limit for each move by computer</source>
        <translation>電腦每步的思考時間上限</translation>
    </message>
    <message>
        <source>請輸入一整數.</source>
        <translation>請輸入一整數.</translation>
    </message>
    <message>
        <source>請輸入一個在 %1 到 %2 之間的整數.</source>
        <translation>請輸入一個在 %1 到 %2 之間的整數.</translation>
    </message>
    <message>
        <source>Renju</source>
        <translation>五子棋</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白方</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>黑方</translation>
    </message>
    <message>
        <source>Renju - quick response, </source>
        <translation>五子棋 - 快速回應，</translation>
    </message>
    <message>
        <source>Renju - %swill lose, </source>
        <translation>五子棋 - %s將會輸，</translation>
    </message>
    <message>
        <source>Renju - %swill win, </source>
        <translation>五子棋 - %s將會贏，</translation>
    </message>
    <message>
        <source>Renju - %sAdvantage %d, </source>
        <translation>五子棋 - %s領先 %d，</translation>
    </message>
    <message>
        <source>Renju - %sBehined %d, </source>
        <translation>五子棋 - %s落後 %d，</translation>
    </message>
    <message>
        <source>Move %d</source>
        <translation>第 %d 手</translation>
    </message>
    <message>
        <source>, </source>
        <translation>，</translation>
    </message>
    <message>
        <source>Renju - %s, </source>
        <translation>五子棋 - %s，</translation>
    </message>
    <message>
        <source>Time %d.%02d</source>
        <translation>用時 %d.%02d 秒</translation>
    </message>
    <message>
        <source>About Renju</source>
        <translation>關於五子棋</translation>
    </message>
    <message>
        <source>Renju Version 1.0</source>
        <translation>五子棋 1.0 版</translation>
    </message>
    <message>
        <source>The translation file %1 was not found.</source>
        <translation>找不到翻譯檔 %1。</translation>
    </message>
    <message>
        <source>Naive</source>
        <translation>初學</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>基本</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>普通</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>進階</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>大師</translation>
    </message>
    <message>
        <source>Quite slow 1</source>
        <translation>深思 1</translation>
    </message>
    <message>
        <source>Quite slow 2</source>
        <translation>深思 2</translation>
    </message>
    <message>
        <source>Quite slow 3</source>
        <translation>深思 3</translation>
    </message>
    <message>
        <source>File(&amp;F)</source>
        <translation>檔案(&amp;F)</translation>
    </message>
    <message>
        <source>Score(&amp;S)</source>
        <translation>戰績(&amp;S)</translation>
    </message>
    <message>
        <source>Exit(&amp;X)</source>
        <translation>結束(&amp;X)</translation>
    </message>
    <message>
        <source>Instructions(&amp;I)</source>
        <translation>對局(&amp;I)</translation>
    </message>
    <message>
        <source>Start new game(F2)</source>
        <translation>開始新局(F2)</translation>
    </message>
    <message>
        <source>Undo(&amp;U)</source>
        <translation>悔棋(&amp;U)</translation>
    </message>
    <message>
        <source>Setup(&amp;S)</source>
        <translation>設定(&amp;S)</translation>
    </message>
    <message>
        <source>Tournament</source>
        <translation>比賽</translation>
    </message>
    <message>
        <source>Basic rule</source>
        <translation>基本規則</translation>
    </message>
    <message>
        <source>Japan Rule</source>
        <translation>日本規則</translation>
    </message>
    <message>
        <source>International Rule</source>
        <translation>國際規則</translation>
    </message>
    <message>
        <source>Computer start</source>
        <translation>電腦先下</translation>
    </message>
    <message>
        <source>Human start</source>
        <translation>玩家先下</translation>
    </message>
    <message>
        <source>Alternative</source>
        <translation>輪流先下</translation>
    </message>
    <message>
        <source>Computer time limit</source>
        <translation>電腦思考時間</translation>
    </message>
    <message>
        <source>Threads</source>
        <translation>執行緒</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>語言</translation>
    </message>
    <message>
        <source>Help(&amp;H)</source>
        <translation>說明(&amp;H)</translation>
    </message>
    <message>
        <source>Help content(&amp;C)</source>
        <translation>說明內容(&amp;C)</translation>
    </message>
    <message>
        <source>About(&amp;A)...</source>
        <translation>關於(&amp;A)...</translation>
    </message>
    <message>
        <source>The help file %1 was not found. Looked in: %2.</source>
        <translation>找不到說明檔 %1。已找過：%2。</translation>
    </message>
    <message>
        <source>Game records (*.psq)</source>
        <translation>棋譜 (*.psq)</translation>
    </message>
    <message>
        <source>Save game</source>
        <translation>儲存棋譜</translation>
    </message>
    <message>
        <source>Open game</source>
        <translation>開啟棋譜</translation>
    </message>
    <message>
        <source>Game record</source>
        <translation>棋譜</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>無法開啟 %1：%2</translation>
    </message>
    <message>
        <source>%1 could not be written.</source>
        <translation>無法寫入 %1。</translation>
    </message>
    <message>
        <source>The clipboard&apos;s game</source>
        <translation>剪貼簿上的棋局</translation>
    </message>
    <message>
        <source>double three</source>
        <translation>雙三</translation>
    </message>
    <message>
        <source>double four</source>
        <translation>雙四</translation>
    </message>
    <message>
        <source>overline</source>
        <translation>長連</translation>
    </message>
    <message>
        <source>move %1 &quot;%2&quot; is not a point</source>
        <translation>第 %1 手「%2」不是棋盤上的點</translation>
    </message>
    <message>
        <source>it is not a game record (%1)</source>
        <translation>它不是棋譜（%1）</translation>
    </message>
    <message>
        <source>its board is %1x%1, the boards played here are 15x15 and 19x19</source>
        <translation>它的棋盤是 %1x%1，這裡只下 15x15 與 19x19 的棋盤</translation>
    </message>
    <message>
        <source>move %1 (%2) is off the board</source>
        <translation>第 %1 手（%2）在棋盤外</translation>
    </message>
    <message>
        <source>move %1 (%2) is on a stone</source>
        <translation>第 %1 手（%2）下在已有棋子的點上</translation>
    </message>
    <message>
        <source>move %1 (%2) is forbidden to Black: %3</source>
        <translation>第 %1 手（%2）是黑棋的禁手：%3</translation>
    </message>
    <message>
        <source>move %1 (%2) comes after the end of the game</source>
        <translation>第 %1 手（%2）在棋局結束之後</translation>
    </message>
    <message>
        <source>the record says &quot;%1&quot;, but its %2 moves do not end so</source>
        <translation>棋譜記載「%1」，但它的 %2 手並未如此結束</translation>
    </message>
    <message>
        <source>Open game...	Ctrl+O</source>
        <translation>開啟棋譜...	Ctrl+O</translation>
    </message>
    <message>
        <source>Save game...	Ctrl+S</source>
        <translation>儲存棋譜...	Ctrl+S</translation>
    </message>
    <message>
        <source>Edit(&amp;E)</source>
        <translation>編輯(&amp;E)</translation>
    </message>
    <message>
        <source>Copy game</source>
        <translation>複製棋譜</translation>
    </message>
    <message>
        <source>Paste game</source>
        <translation>貼上棋譜</translation>
    </message>
    <message>
        <source>Renju - Move %1 of %2</source>
        <translation>五子棋 - 第 %1 手，共 %2 手</translation>
    </message>
    <message>
        <source>Board 15x15</source>
        <translation>棋盤 15x15</translation>
    </message>
    <message>
        <source>Board 19x19</source>
        <translation>棋盤 19x19</translation>
    </message>
    <message>
        <source>Forbidden: %1</source>
        <translation>禁手：%1</translation>
    </message>
    <message>
        <source>Coordinates</source>
        <translation>座標</translation>
    </message>
    <message>
        <source>Move numbers</source>
        <translation>手數</translation>
    </message>
    <message>
        <source>Forbidden points</source>
        <translation>禁手點</translation>
    </message>
    <message>
        <source>computer&apos;s score %1, line %2</source>
        <translation>電腦評分 %1，預期手順 %2</translation>
    </message>
    <message>
        <source>Hint	H</source>
        <translation>提示	H</translation>
    </message>
    <message>
        <source>propose two fifth moves: click two empty points</source>
        <translation>提出兩個第五手：點兩個空點</translation>
    </message>
    <message>
        <source>click a second empty point for the other fifth move</source>
        <translation>點第二個空點，作為另一個第五手</translation>
    </message>
    <message>
        <source>click the proposed fifth move you remove</source>
        <translation>點你要移除的那個第五手</translation>
    </message>
    <message>
        <source>you now play Black</source>
        <translation>你現在執黑</translation>
    </message>
    <message>
        <source>you now play White</source>
        <translation>你現在執白</translation>
    </message>
    <message>
        <source>thinking %1 s</source>
        <translation>思考中 %1 秒</translation>
    </message>
    <message>
        <source>best %1, depth %2</source>
        <translation>最佳 %1，深度 %2</translation>
    </message>
    <message>
        <source>我選擇繼續持白棋，由我下第四手</source>
        <translation>我選擇繼續持白棋，由我下第四手</translation>
    </message>
    <message>
        <source>empty record</source>
        <translation>空白棋譜</translation>
    </message>
    <message>
        <source>not text</source>
        <translation>不是文字</translation>
    </message>
    <message>
        <source>bad first line %1</source>
        <translation>第一行不對 %1</translation>
    </message>
    <message>
        <source>a move off the board %1</source>
        <translation>棋步超出棋盤 %1</translation>
    </message>
    <message>
        <source>a line that is neither a move nor a field %1</source>
        <translation>既不是棋步也不是欄位的一行 %1</translation>
    </message>
    <message>
        <source>move %1 (%2) is not that of any of the 26 openings, with which a game under the International Rule begins</source>
        <translation>第 %1 手（%2）不合 26 種開局中的任何一種，而國際規則的對局必須以其中之一開始</translation>
    </message>
    <message>
        <source>it stops within the opening (%1): a game under the International Rule begins with three stones</source>
        <translation>它停在開局之中（%1）：國際規則的對局以三顆棋子的開局開始</translation>
    </message>
    <message>
        <source>Black wins</source>
        <translation>黑棋必勝</translation>
    </message>
    <message>
        <source>White wins</source>
        <translation>白棋必勝</translation>
    </message>
    <message>
        <source>Black wins in 1 move</source>
        <translation>黑棋 1 手內勝</translation>
    </message>
    <message>
        <source>White wins in 1 move</source>
        <translation>白棋 1 手內勝</translation>
    </message>
    <message>
        <source>Black wins in %d moves</source>
        <translation>黑棋 %d 手內勝</translation>
    </message>
    <message>
        <source>White wins in %d moves</source>
        <translation>白棋 %d 手內勝</translation>
    </message>
    <message>
        <source>Black %s</source>
        <translation>黑棋 %s</translation>
    </message>
    <message>
        <source>Five in a row on a 15 x 15 or a 19 x 19 board against the computer, under the basic, Japanese and international rules, at nine levels of play.
Free software: play it, share it, study it.</source>
        <translation>在 15 x 15 或 19 x 19 的棋盤上與電腦對弈五子棋，可選基本規則、日本規則與國際規則，共有九個棋力等級。
自由軟體：歡迎遊玩、分享與研究。</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>等級</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>規則</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>棋盤</translation>
    </message>
    <message>
        <source>Opening</source>
        <translation>開局</translation>
    </message>
    <message>
        <source>1st</source>
        <translation>第 1</translation>
    </message>
    <message>
        <source>2nd</source>
        <translation>第 2</translation>
    </message>
    <message>
        <source>3rd</source>
        <translation>第 3</translation>
    </message>
    <message>
        <source>4th</source>
        <translation>第 4</translation>
    </message>
    <message>
        <source>5th</source>
        <translation>第 5</translation>
    </message>
    <message>
        <source>6th</source>
        <translation>第 6</translation>
    </message>
    <message>
        <source>%1&apos;s side scores %2%</source>
        <translation>%1勝率 %2%</translation>
    </message>
    <message>
        <source>Black&apos;s fifth move scores %1%</source>
        <translation>黑方第五手勝率 %1%</translation>
    </message>
    <message>
        <source>How many fifth moves will Black offer? From %1 to %2.</source>
        <translation>黑方要提出幾個第五手？從 %1 到 %2。</translation>
    </message>
    <message>
        <source>You play %1. Do you swap colours and play %2?</source>
        <translation>你執%1。你要交換並改執%2嗎？</translation>
    </message>
    <message>
        <source>Do you offer %1 fifth moves, White to choose one?

Yes: you put %1 fifth moves anywhere, none symmetrical to another.
No: White may swap, you put one fifth move in the central 9 x 9, and White may swap again.</source>
        <translation>你要提出 %1 個第五手，由白方選擇其中之一嗎？

是：你在任意位置下 %1 個彼此不對稱的第五手。
否：白方可以交換，你在中央 9 x 9 內下一個第五手，白方可以再交換一次。</translation>
    </message>
    <message>
        <source>the computer put opening %1</source>
        <translation>電腦擺出【%1】開局</translation>
    </message>
    <message>
        <source>the computer put the %1 move at %2</source>
        <translation>電腦在 %2 下了%1手</translation>
    </message>
    <message>
        <source>the computer declared %1 fifth moves</source>
        <translation>電腦宣告 %1 個第五手</translation>
    </message>
    <message>
        <source>the computer swapped: you now play %1</source>
        <translation>電腦選擇交換：你現在執%1</translation>
    </message>
    <message>
        <source>the computer kept %1</source>
        <translation>電腦繼續執%1</translation>
    </message>
    <message>
        <source>the computer chose to offer %1 fifth moves</source>
        <translation>電腦選擇提出 %1 個第五手</translation>
    </message>
    <message>
        <source>the computer chose one fifth move with swaps</source>
        <translation>電腦選擇下一個第五手並讓對方交換</translation>
    </message>
    <message>
        <source>the computer offered %1 fifth moves</source>
        <translation>電腦提出了 %1 個第五手</translation>
    </message>
    <message>
        <source>the computer chose %1 as Black&apos;s fifth move</source>
        <translation>電腦選擇 %1 作為黑方第五手</translation>
    </message>
    <message>
        <source>the computer&apos;s step</source>
        <translation>輪到電腦</translation>
    </message>
    <message>
        <source>choose one of the 26 openings: click the board</source>
        <translation>選擇 26 種開局之一：請點棋盤</translation>
    </message>
    <message>
        <source>put Black&apos;s 1st move on the centre</source>
        <translation>黑方第 1 手請下在天元</translation>
    </message>
    <message>
        <source>put %1&apos;s %2 move in the central %3 x %3</source>
        <translation>%1的%2手請下在中央 %3 x %3 內</translation>
    </message>
    <message>
        <source>put %1&apos;s %2 move anywhere</source>
        <translation>%1的%2手可下在任意位置</translation>
    </message>
    <message>
        <source>declare how many fifth moves Black offers: click the board</source>
        <translation>宣告黑方提出幾個第五手：請點棋盤</translation>
    </message>
    <message>
        <source>decide whether to swap colours: click the board</source>
        <translation>決定是否交換：請點棋盤</translation>
    </message>
    <message>
        <source>choose how Black&apos;s fifth move is put: click the board</source>
        <translation>選擇黑方第五手的下法：請點棋盤</translation>
    </message>
    <message>
        <source>offer fifth move %1 of %2: click an empty point, none symmetrical to another</source>
        <translation>提出第 %1 個（共 %2 個）第五手：點一個空點，不得與其他提案對稱</translation>
    </message>
    <message>
        <source>choose Black&apos;s fifth move: click one of the %1 offers</source>
        <translation>選擇黑方第五手：點 %1 個提案之一</translation>
    </message>
    <message>
        <source>; </source>
        <translation>；</translation>
    </message>
    <message>
        <source>Black&apos;s first move goes on the centre of the board.</source>
        <translation>黑方第一手必須下在棋盤的天元。</translation>
    </message>
    <message>
        <source>%1 lies outside the central %2 x %2 square, where this move must be put.</source>
        <translation>%1 在中央 %2 x %2 方框之外，這一手必須下在方框內。</translation>
    </message>
    <message>
        <source>%1 is symmetrical to the offer %2: the four stones look the same from both points, so they would be one offer. Choose another point.</source>
        <translation>%1 與提案 %2 對稱：從這兩點看前四子完全相同，等於同一個提案。請選另一個點。</translation>
    </message>
    <message>
        <source>%1 fifth moves cannot be declared: the count is from %2 to %3.</source>
        <translation>不能宣告 %1 個第五手：數目須在 %2 到 %3 之間。</translation>
    </message>
    <message>
        <source>%1 is not one of the offered fifth moves: click one of the rings.</source>
        <translation>%1 不是提出的第五手之一：請點其中一個圓圈。</translation>
    </message>
    <message>
        <source>This is not a step of the opening now.</source>
        <translation>現在不是開局的這一步。</translation>
    </message>
    <message>
        <source>its tournament opening cannot be replayed (%1)</source>
        <translation>它的比賽開局無法重現（%1）</translation>
    </message>
    <message>
        <source>Yamaguchi Rule</source>
        <translation>山口規則</translation>
    </message>
    <message>
        <source>Soosõrv-8 Rule</source>
        <translation>索索夫-8 規則</translation>
    </message>
    <message>
        <source>Taraguchi-10 Rule</source>
        <translation>塔拉古奇-10 規則</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>%1 is symmetrical to the proposal %2: the four stones look the same from both points, so White&apos;s choice between them would be none. Choose another point.</source>
        <translation>%1 與提案 %2 對稱：從這兩點看前四子完全相同，白方在兩者之間的選擇等於沒有選擇。請選另一個點。</translation>
    </message>
    <message>
        <source>Black %1%</source>
        <translation>黑方勝率 %1%</translation>
    </message>
    <message>
        <source>The board is full.</source>
        <translation>棋盤已滿。</translation>
    </message>
    <message>
        <source>Thinking...</source>
        <translation>思考中...</translation>
    </message>
    <message>
        <source>: </source>
        <translation>：</translation>
    </message>
    <message>
        <source>%1 - depth %2, %3 nodes a second</source>
        <translation>%1 - 深度 %2，每秒 %3 個節點</translation>
    </message>
    <message>
        <source>Analyse game</source>
        <translation>分析棋局</translation>
    </message>
    <message>
        <source>Quick: 20,000 nodes a position</source>
        <translation>快速：每個局面 20,000 個節點</translation>
    </message>
    <message>
        <source>Normal: 100,000 nodes a position</source>
        <translation>普通：每個局面 100,000 個節點</translation>
    </message>
    <message>
        <source>Deep: 500,000 nodes a position</source>
        <translation>深入：每個局面 500,000 個節點</translation>
    </message>
    <message>
        <source>There is no move to analyse yet.</source>
        <translation>還沒有可以分析的棋步。</translation>
    </message>
    <message>
        <source>How long should the computer look at each position?</source>
        <translation>電腦要在每個局面思考多久？</translation>
    </message>
    <message>
        <source>Analysing the game...</source>
        <translation>正在分析棋局...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>move %1 %2 (%3): %4% -&gt; %5%</source>
        <translation>第 %1 手 %2（%3）：%4% -&gt; %5%</translation>
    </message>
    <message>
        <source>, better %1</source>
        <translation>，較佳為 %1</translation>
    </message>
    <message>
        <source>its review cannot be read (%1)</source>
        <translation>它的棋局分析無法讀取（%1）</translation>
    </message>
    <message>
        <source>Analysis(&amp;A)</source>
        <translation>分析(&amp;A)</translation>
    </message>
    <message>
        <source>Analysis view	F5</source>
        <translation>分析視窗	F5</translation>
    </message>
    <message>
        <source>Analyse game...</source>
        <translation>分析棋局...</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Game review</source>
        <translation>棋局檢討</translation>
    </message>
    <message>
        <source>Edit position</source>
        <translation>編輯局面</translation>
    </message>
    <message>
        <source>This position cannot be played: %1 already has five or more in a row at %2.</source>
        <translation>此局面無法對弈：%1已在 %2 連成五子或更長。</translation>
    </message>
    <message>
        <source>This position cannot be played: too many White stones (Black %1, White %2). %3</source>
        <translation>此局面無法對弈：白子過多（黑 %1，白 %2）。%3</translation>
    </message>
    <message>
        <source>This position cannot be played: too many Black stones (Black %1, White %2). %3</source>
        <translation>此局面無法對弈：黑子過多（黑 %1，白 %2）。%3</translation>
    </message>
    <message>
        <source>With Black to move, both colours have as many stones.</source>
        <translation>輪黑方下時，黑白子數相同。</translation>
    </message>
    <message>
        <source>With White to move, Black has one stone more than White.</source>
        <translation>輪白方下時，黑子比白子多一子。</translation>
    </message>
    <message>
        <source>editing: Black to move (Space changes); left button Black, right button White, a stone removes</source>
        <translation>編輯中：輪黑方下（空白鍵切換）；左鍵放黑子，右鍵放白子，點擊棋子則移除</translation>
    </message>
    <message>
        <source>editing: White to move (Space changes); left button Black, right button White, a stone removes</source>
        <translation>編輯中：輪白方下（空白鍵切換）；左鍵放黑子，右鍵放白子，點擊棋子則移除</translation>
    </message>
    <message>
        <source>Computer vs computer</source>
        <translation>電腦對電腦</translation>
    </message>
    <message>
        <source>Find a win</source>
        <translation>尋找勝法</translation>
    </message>
    <message>
        <source>looking for a win by fours for %1: %2 nodes (Escape stops)</source>
        <translation>正在為%1尋找以四取勝的手順：已搜尋 %2 個節點（按 Esc 停止）</translation>
    </message>
    <message>
        <source>looking for a win by fours and threes for %1: %2 nodes (Escape stops)</source>
        <translation>正在為%1尋找以四與三取勝的手順：已搜尋 %2 個節點（按 Esc 停止）</translation>
    </message>
    <message>
        <source>%1 to move: none found within the limit (%2 nodes searched).</source>
        <translation>輪%1下：在限度內未找到（已搜尋 %2 個節點）。</translation>
    </message>
    <message>
        <source>%1 wins by fours: %2</source>
        <translation>%1以衝四取勝：%2</translation>
    </message>
    <message>
        <source>%1 wins by fours and threes: %2</source>
        <translation>%1以衝四與活三取勝：%2</translation>
    </message>
    <message>
        <source>win found: move %1 of %2 shown (Left and Right step, Escape hides)</source>
        <translation>已找到勝法：顯示第 %1 手，共 %2 手（左右方向鍵逐手查看，Esc 隱藏）</translation>
    </message>
    <message>
        <source>Computer plays now</source>
        <translation>電腦立即下棋</translation>
    </message>
    <message>
        <source>Find a win by fours</source>
        <translation>尋找以四取勝</translation>
    </message>
    <message>
        <source>Find a win by fours and threes</source>
        <translation>尋找以四與三取勝</translation>
    </message>
</context>
</TS>
