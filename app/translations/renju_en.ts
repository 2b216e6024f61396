<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Renju</name>
    <message>
        <source>尚未有交手記錄</source>
        <translation>No games played yet</translation>
    </message>
    <message>
        <source>你贏了%5d局<byte value="xd"/>
<byte value="xd"/>
你輸了%5d局<byte value="xd"/>
<byte value="xd"/>
勝率為%3d.%02d%%</source>
        <translation>You won %5d games<byte value="xd"/>
<byte value="xd"/>
You lost %5d games<byte value="xd"/>
<byte value="xd"/>
Win rate %3d.%02d%%</translation>
    </message>
    <message>
        <source>勝負統計</source>
        <translation>Wins and losses</translation>
    </message>
    <message>
        <source>cannot be opened: %1.</source>
        <translation>cannot be opened: %1.</translation>
    </message>
    <message>
        <source>is not a regular file.</source>
        <translation>is not a regular file.</translation>
    </message>
    <message>
        <source>is too big: more than %1 bytes.</source>
        <translation>is too big: more than %1 bytes.</translation>
    </message>
    <message>
        <source>cannot be read: %1.</source>
        <translation>cannot be read: %1.</translation>
    </message>
    <message>
        <source>is not a text file in UTF-8.</source>
        <translation>is not a text file in UTF-8.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>The help file %1 %2</source>
        <translation>The help file %1 %2</translation>
    </message>
    <message>
        <source>The help file %1 has no topic %2.</source>
        <translation>The help file %1 has no topic %2.</translation>
    </message>
    <message>
        <source>Topic %1 of the help file %2 is too long to show: more than %3 characters.</source>
        <translation>Topic %1 of the help file %2 is too long to show: more than %3 characters.</translation>
    </message>
    <message>
        <source>The help file %1 was not found. Looked in:</source>
        <translation>The help file %1 was not found. Looked in:</translation>
    </message>
    <message>
        <source>花月</source>
        <translation>Kagetsu</translation>
    </message>
    <message>
        <source>寒星</source>
        <translation>Kansei</translation>
    </message>
    <message>
        <source>溪月</source>
        <translation>Keigetsu</translation>
    </message>
    <message>
        <source>疏星</source>
        <translation>Sosei</translation>
    </message>
    <message>
        <source>殘月</source>
        <translation>Zangetsu</translation>
    </message>
    <message>
        <source>雨月</source>
        <translation>Ugetsu</translation>
    </message>
    <message>
        <source>金星</source>
        <translation>Kinsei</translation>
    </message>
    <message>
        <source>松月</source>
        <translation>Shogetsu</translation>
    </message>
    <message>
        <source>丘月</source>
        <translation>Kyugetsu</translation>
    </message>
    <message>
        <source>新月</source>
        <translation>Shingetsu</translation>
    </message>
    <message>
        <source>瑞星</source>
        <translation>Zuisei</translation>
    </message>
    <message>
        <source>山月</source>
        <translation>Sangetsu</translation>
    </message>
    <message>
        <source>遊星</source>
        <translation>Yusei</translation>
    </message>
    <message>
        <source>浦月</source>
        <translation>Hogetsu</translation>
    </message>
    <message>
        <source>長星</source>
        <translation>Chosei</translation>
    </message>
    <message>
        <source>峽月</source>
        <translation>Kyogetsu</translation>
    </message>
    <message>
        <source>恆星</source>
        <translation>Kosei</translation>
    </message>
    <message>
        <source>水月</source>
        <translation>Suigetsu</translation>
    </message>
    <message>
        <source>流星</source>
        <translation>Ryusei</translation>
    </message>
    <message>
        <source>雲月</source>
        <translation>Ungetsu</translation>
    </message>
    <message>
        <source>嵐月</source>
        <translation>Rangetsu</translation>
    </message>
    <message>
        <source>銀月</source>
        <translation>Gingetsu</translation>
    </message>
    <message>
        <source>明星</source>
        <translation>Meisei</translation>
    </message>
    <message>
        <source>斜月</source>
        <translation>Shagetsu</translation>
    </message>
    <message>
        <source>名月</source>
        <translation>Meigetsu</translation>
    </message>
    <message>
        <source>慧星</source>
        <translation>Suisei</translation>
    </message>
    <message>
        <source>OK(&amp;O)</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Cancel(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Choose a start type</source>
        <translation>Choose an opening</translation>
    </message>
    <message>
        <source>Not bad, it costs me so many moves to win</source>
        <translation>Not bad, it cost me so many moves to win</translation>
    </message>
    <message>
        <source>Be smart, ok?</source>
        <translation>Be smart, OK?</translation>
    </message>
    <message>
        <source>So easy to defeat you</source>
        <translation>So easy to defeat you</translation>
    </message>
    <message>
        <source>You need more practice</source>
        <translation>You need more practice</translation>
    </message>
    <message>
        <source>What? I lost?</source>
        <translation>What? I lost?</translation>
    </message>
    <message>
        <source>I was desigend by a stupid programmer, not my fault</source>
        <translation>I was designed by a stupid programmer, not my fault</translation>
    </message>
    <message>
        <source>You can not be always lucky</source>
        <translation>You cannot always be lucky</translation>
    </message>
    <message>
        <source>Message: </source>
        <translation>Message</translation>
    </message>
    <message>
        <source>You lost by playing a prohibited move

</source>
        <translation>You lost by playing a forbidden move

</translation>
    </message>
    <message>
        <source>Message: ...</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Umm, better than naive</source>
        <translation>Umm, better than naive</translation>
    </message>
    <message>
        <source>哇! 居然下成和棋.</source>
        <translation>Wow! The game ended in a draw.</translation>
    </message>
    <message>
        <source>請決定先後手</source>
        <translation>Please decide who moves first</translation>
    </message>
    <message>
        <source>我選擇【%1】開局，你是否仍要持白子？</source>
        <translation>I choose the opening %1. Do you still want to play White?</translation>
    </message>
    <message>
        <source>五子棋</source>
        <translation>Renju</translation>
    </message>
    <message>
        <source>我選擇下黑棋，請你下第四手</source>
        <translation>I choose to play Black. Please play the fourth move.</translation>
    </message>
    <message>
        <source>One move no more than</source>
        <translation>One move no more than</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>Time limit for each move by computer</source>
        <translation>Time limit for each move by computer</translation>
    </message>
    <message>
        <source>請輸入一整數.</source>
        <translation>Please enter a whole number.</translation>
    </message>
    <message>
        <source>請輸入一個在 %1 到 %2 之間的整數.</source>
        <translation>Please enter a whole number from %1 to %2.</translation>
    </message>
    <message>
        <source>Renju</source>
        <translation>Renju</translation>
    </message>
    <message>
        <source>White</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Renju - quick response, </source>
        <translation>Renju - quick response, </translation>
    </message>
    <message>
        <source>Renju - %swill lose, </source>
        <translation>Renju - %s will lose, </translation>
    </message>
    <message>
        <source>Renju - %swill win, </source>
        <translation>Renju - %s will win, </translation>
    </message>
    <message>
        <source>Renju - %sAdvantage %d, </source>
        <translation>Renju - %s ahead by %d, </translation>
    </message>
    <message>
        <source>Renju - %sBehined %d, </source>
        <translation>Renju - %s behind by %d, </translation>
    </message>
    <message>
        <source>Move %d</source>
        <translation>Move %d</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>Renju - %s, </source>
        <translation>Renju - %s, </translation>
    </message>
    <message>
        <source>Time %d.%02d</source>
        <translation>Time %d.%02d</translation>
    </message>
    <message>
        <source>About Renju</source>
        <translation>About Renju</translation>
    </message>
    <message>
        <source>Renju Version 1.0</source>
        <translation>Renju Version 1.0</translation>
    </message>
    <message>
        <source>The translation file %1 was not found.</source>
        <translation>The translation file %1 was not found.</translation>
    </message>
    <message>
        <source>Naive</source>
        <translation>Naive</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Basic</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>Quite slow 1</source>
        <translation>Quite slow 1</translation>
    </message>
    <message>
        <source>Quite slow 2</source>
        <translation>Quite slow 2</translation>
    </message>
    <message>
        <source>Quite slow 3</source>
        <translation>Quite slow 3</translation>
    </message>
    <message>
        <source>File(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Score(&amp;S)</source>
        <translation>&amp;Score</translation>
    </message>
    <message>
        <source>Exit(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Instructions(&amp;I)</source>
        <translation>&amp;Instructions</translation>
    </message>
    <message>
        <source>Start new game(F2)</source>
        <translation>Start new game (F2)</translation>
    </message>
    <message>
        <source>Undo(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>Setup(&amp;S)</source>
        <translation>&amp;Setup</translation>
    </message>
    <message>
        <source>Tournament</source>
        <translation>Tournament</translation>
    </message>
    <message>
        <source>Basic rule</source>
        <translation>Basic rule</translation>
    </message>
    <message>
        <source>Japan Rule</source>
        <translation>Japan Rule</translation>
    </message>
    <message>
        <source>International Rule</source>
        <translation>International Rule</translation>
    </message>
    <message>
        <source>Computer start</source>
        <translation>Computer start</translation>
    </message>
    <message>
        <source>Human start</source>
        <translation>Human start</translation>
    </message>
    <message>
        <source>Alternative</source>
        <translation>Alternative</translation>
    </message>
    <message>
        <source>Computer time limit</source>
        <translation>Computer time limit</translation>
    </message>
    <message>
        <source>Threads</source>
        <translation>Threads</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Help(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Help content(&amp;C)</source>
        <translation>Help &amp;contents</translation>
    </message>
    <message>
        <source>About(&amp;A)...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>The help file %1 was not found. Looked in: %2.</source>
        <translation>The help file %1 was not found. Looked in: %2.</translation>
    </message>
    <message>
        <source>Game records (*.psq)</source>
        <translation>Game records (*.psq)</translation>
    </message>
    <message>
        <source>Save game</source>
        <translation>Save game</translation>
    </message>
    <message>
        <source>Open game</source>
        <translation>Open game</translation>
    </message>
    <message>
        <source>Game record</source>
        <translation>Game record</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 cannot be opened: %2</translation>
    </message>
    <message>
        <source>%1 could not be written.</source>
        <translation>%1 could not be written.</translation>
    </message>
    <message>
        <source>The clipboard&apos;s game</source>
        <translation>The clipboard&apos;s game</translation>
    </message>
    <message>
        <source>double three</source>
        <translation>double three</translation>
    </message>
    <message>
        <source>double four</source>
        <translation>double four</translation>
    </message>
    <message>
        <source>overline</source>
        <translation>overline</translation>
    </message>
    <message>
        <source>move %1 &quot;%2&quot; is not a point</source>
        <translation>move %1 &quot;%2&quot; is not a point</translation>
    </message>
    <message>
        <source>it is not a game record (%1)</source>
        <translation>it is not a game record (%1)</translation>
    </message>
    <message>
        <source>its board is %1x%1, the boards played here are 15x15 and 19x19</source>
        <translation>its board is %1x%1, the boards played here are 15x15 and 19x19</translation>
    </message>
    <message>
        <source>move %1 (%2) is off the board</source>
        <translation>move %1 (%2) is off the board</translation>
    </message>
    <message>
        <source>move %1 (%2) is on a stone</source>
        <translation>move %1 (%2) is on a stone</translation>
    </message>
    <message>
        <source>move %1 (%2) is forbidden to Black: %3</source>
        <translation>move %1 (%2) is forbidden to Black: %3</translation>
    </message>
    <message>
        <source>move %1 (%2) comes after the end of the game</source>
        <translation>move %1 (%2) comes after the end of the game</translation>
    </message>
    <message>
        <source>the record says &quot;%1&quot;, but its %2 moves do not end so</source>
        <translation>the record says &quot;%1&quot;, but its %2 moves do not end so</translation>
    </message>
    <message>
        <source>Open game...	Ctrl+O</source>
        <translation>&amp;Open game...	Ctrl+O</translation>
    </message>
    <message>
        <source>Save game...	Ctrl+S</source>
        <translation>Sa&amp;ve game...	Ctrl+S</translation>
    </message>
    <message>
        <source>Edit(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Copy game</source>
        <translation>&amp;Copy game</translation>
    </message>
    <message>
        <source>Paste game</source>
        <translation>&amp;Paste game</translation>
    </message>
    <message>
        <source>Renju - Move %1 of %2</source>
        <translation>Renju - Move %1 of %2</translation>
    </message>
    <message>
        <source>Board 15x15</source>
        <translation>Board 15x15</translation>
    </message>
    <message>
        <source>Board 19x19</source>
        <translation>Board 19x19</translation>
    </message>
    <message>
        <source>Forbidden: %1</source>
        <translation>Forbidden: %1</translation>
    </message>
    <message>
        <source>Coordinates</source>
        <translation>Coordinates</translation>
    </message>
    <message>
        <source>Move numbers</source>
        <translation>Move numbers</translation>
    </message>
    <message>
        <source>Forbidden points</source>
        <translation>Forbidden points</translation>
    </message>
    <message>
        <source>computer&apos;s score %1, line %2</source>
        <translation>computer&apos;s score %1, line %2</translation>
    </message>
    <message>
        <source>Hint	H</source>
        <translation>Hint	H</translation>
    </message>
    <message>
        <source>propose two fifth moves: click two empty points</source>
        <translation>propose two fifth moves: click two empty points</translation>
    </message>
    <message>
        <source>click a second empty point for the other fifth move</source>
        <translation>click a second empty point for the other fifth move</translation>
    </message>
    <message>
        <source>click the proposed fifth move you remove</source>
        <translation>click the proposed fifth move you remove</translation>
    </message>
    <message>
        <source>you now play Black</source>
        <translation>you now play Black</translation>
    </message>
    <message>
        <source>you now play White</source>
        <translation>you now play White</translation>
    </message>
    <message>
        <source>thinking %1 s</source>
        <translation>thinking %1 s</translation>
    </message>
    <message>
        <source>best %1, depth %2</source>
        <translation>best %1, depth %2</translation>
    </message>
    <message>
        <source>我選擇繼續持白棋，由我下第四手</source>
        <translation>I keep White. I play the fourth move.</translation>
    </message>
    <message>
        <source>empty record</source>
        <translation>empty record</translation>
    </message>
    <message>
        <source>not text</source>
        <translation>not text</translation>
    </message>
    <message>
        <source>bad first line %1</source>
        <translation>bad first line %1</translation>
    </message>
    <message>
        <source>a move off the board %1</source>
        <translation>a move off the board %1</translation>
    </message>
    <message>
        <source>a line that is neither a move nor a field %1</source>
        <translation>a line that is neither a move nor a field %1</translation>
    </message>
    <message>
        <source>move %1 (%2) is not that of any of the 26 openings, with which a game under the International Rule begins</source>
        <translation>move %1 (%2) is not that of any of the 26 openings, with which a game under the International Rule begins</translation>
    </message>
    <message>
        <source>it stops within the opening (%1): a game under the International Rule begins with three stones</source>
        <translation>it stops within the opening (%1): a game under the International Rule begins with three stones</translation>
    </message>
    <message>
        <source>Black wins</source>
        <translation>Black wins</translation>
    </message>
    <message>
        <source>White wins</source>
        <translation>White wins</translation>
    </message>
    <message>
        <source>Black wins in 1 move</source>
        <translation>Black wins in 1 move</translation>
    </message>
    <message>
        <source>White wins in 1 move</source>
        <translation>White wins in 1 move</translation>
    </message>
    <message>
        <source>Black wins in %d moves</source>
        <translation>Black wins in %d moves</translation>
    </message>
    <message>
        <source>White wins in %d moves</source>
        <translation>White wins in %d moves</translation>
    </message>
    <message>
        <source>Black %s</source>
        <translation>Black %s</translation>
    </message>
    <message>
        <source>Five in a row on a 15 x 15 or a 19 x 19 board against the computer, under the basic, Japanese and international rules, at nine levels of play.
Free software: play it, share it, study it.</source>
        <translation>Five in a row on a 15 x 15 or a 19 x 19 board against the computer, under the basic, Japanese and international rules, at nine levels of play.
Free software: play it, share it, study it.</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Rule</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>Opening</source>
        <translation>Opening</translation>
    </message>
    <message>
        <source>1st</source>
        <translation>1st</translation>
    </message>
    <message>
        <source>2nd</source>
        <translation>2nd</translation>
    </message>
    <message>
        <source>3rd</source>
        <translation>3rd</translation>
    </message>
    <message>
        <source>4th</source>
        <translation>4th</translation>
    </message>
    <message>
        <source>5th</source>
        <translation>5th</translation>
    </message>
    <message>
        <source>6th</source>
        <translation>6th</translation>
    </message>
    <message>
        <source>%1&apos;s side scores %2%</source>
        <translation>%1&apos;s side scores %2%</translation>
    </message>
    <message>
        <source>Black&apos;s fifth move scores %1%</source>
        <translation>Black&apos;s fifth move scores %1%</translation>
    </message>
    <message>
        <source>How many fifth moves will Black offer? From %1 to %2.</source>
        <translation>How many fifth moves will Black offer? From %1 to %2.</translation>
    </message>
    <message>
        <source>You play %1. Do you swap colours and play %2?</source>
        <translation>You play %1. Do you swap colours and play %2?</translation>
    </message>
    <message>
        <source>Do you offer %1 fifth moves, White to choose one?

Yes: you put %1 fifth moves anywhere, none symmetrical to another.
No: White may swap, you put one fifth move in the central 9 x 9, and White may swap again.</source>
        <translation>Do you offer %1 fifth moves, White to choose one?

Yes: you put %1 fifth moves anywhere, none symmetrical to another.
No: White may swap, you put one fifth move in the central 9 x 9, and White may swap again.</translation>
    </message>
    <message>
        <source>the computer put opening %1</source>
        <translation>the computer put opening %1</translation>
    </message>
    <message>
        <source>the computer put the %1 move at %2</source>
        <translation>the computer put the %1 move at %2</translation>
    </message>
    <message>
        <source>the computer declared %1 fifth moves</source>
        <translation>the computer declared %1 fifth moves</translation>
    </message>
    <message>
        <source>the computer swapped: you now play %1</source>
        <translation>the computer swapped: you now play %1</translation>
    </message>
    <message>
        <source>the computer kept %1</source>
        <translation>the computer kept %1</translation>
    </message>
    <message>
        <source>the computer chose to offer %1 fifth moves</source>
        <translation>the computer chose to offer %1 fifth moves</translation>
    </message>
    <message>
        <source>the computer chose one fifth move with swaps</source>
        <translation>the computer chose one fifth move with swaps</translation>
    </message>
    <message>
        <source>the computer offered %1 fifth moves</source>
        <translation>the computer offered %1 fifth moves</translation>
    </message>
    <message>
        <source>the computer chose %1 as Black&apos;s fifth move</source>
        <translation>the computer chose %1 as Black&apos;s fifth move</translation>
    </message>
    <message>
        <source>the computer&apos;s step</source>
        <translation>the computer&apos;s step</translation>
    </message>
    <message>
        <source>choose one of the 26 openings: click the board</source>
        <translation>choose one of the 26 openings: click the board</translation>
    </message>
    <message>
        <source>put Black&apos;s 1st move on the centre</source>
        <translation>put Black&apos;s 1st move on the centre</translation>
    </message>
    <message>
        <source>put %1&apos;s %2 move in the central %3 x %3</source>
        <translation>put %1&apos;s %2 move in the central %3 x %3</translation>
    </message>
    <message>
        <source>put %1&apos;s %2 move anywhere</source>
        <translation>put %1&apos;s %2 move anywhere</translation>
    </message>
    <message>
        <source>declare how many fifth moves Black offers: click the board</source>
        <translation>declare how many fifth moves Black offers: click the board</translation>
    </message>
    <message>
        <source>decide whether to swap colours: click the board</source>
        <translation>decide whether to swap colours: click the board</translation>
    </message>
    <message>
        <source>choose how Black&apos;s fifth move is put: click the board</source>
        <translation>choose how Black&apos;s fifth move is put: click the board</translation>
    </message>
    <message>
        <source>offer fifth move %1 of %2: click an empty point, none symmetrical to another</source>
        <translation>offer fifth move %1 of %2: click an empty point, none symmetrical to another</translation>
    </message>
    <message>
        <source>choose Black&apos;s fifth move: click one of the %1 offers</source>
        <translation>choose Black&apos;s fifth move: click one of the %1 offers</translation>
    </message>
    <message>
        <source>; </source>
        <translation>; </translation>
    </message>
    <message>
        <source>Black&apos;s first move goes on the centre of the board.</source>
        <translation>Black&apos;s first move goes on the centre of the board.</translation>
    </message>
    <message>
        <source>%1 lies outside the central %2 x %2 square, where this move must be put.</source>
        <translation>%1 lies outside the central %2 x %2 square, where this move must be put.</translation>
    </message>
    <message>
        <source>%1 is symmetrical to the offer %2: the four stones look the same from both points, so they would be one offer. Choose another point.</source>
        <translation>%1 is symmetrical to the offer %2: the four stones look the same from both points, so they would be one offer. Choose another point.</translation>
    </message>
    <message>
        <source>%1 fifth moves cannot be declared: the count is from %2 to %3.</source>
        <translation>%1 fifth moves cannot be declared: the count is from %2 to %3.</translation>
    </message>
    <message>
        <source>%1 is not one of the offered fifth moves: click one of the rings.</source>
        <translation>%1 is not one of the offered fifth moves: click one of the rings.</translation>
    </message>
    <message>
        <source>This is not a step of the opening now.</source>
        <translation>This is not a step of the opening now.</translation>
    </message>
    <message>
        <source>its tournament opening cannot be replayed (%1)</source>
        <translation>its tournament opening cannot be replayed (%1)</translation>
    </message>
    <message>
        <source>Yamaguchi Rule</source>
        <translation>Yamaguchi Rule</translation>
    </message>
    <message>
        <source>Soosõrv-8 Rule</source>
        <translation>Soosõrv-8 Rule</translation>
    </message>
    <message>
        <source>Taraguchi-10 Rule</source>
        <translation>Taraguchi-10 Rule</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 is symmetrical to the proposal %2: the four stones look the same from both points, so White&apos;s choice between them would be none. Choose another point.</source>
        <translation>%1 is symmetrical to the proposal %2: the four stones look the same from both points, so White&apos;s choice between them would be none. Choose another point.</translation>
    </message>
    <message>
        <source>Black %1%</source>
        <translation>Black %1%</translation>
    </message>
    <message>
        <source>The board is full.</source>
        <translation>The board is full.</translation>
    </message>
    <message>
        <source>Thinking...</source>
        <translation>Thinking...</translation>
    </message>
    <message>
        <source>: </source>
        <translation>: </translation>
    </message>
    <message>
        <source>%1 - depth %2, %3 nodes a second</source>
        <translation>%1 - depth %2, %3 nodes a second</translation>
    </message>
    <message>
        <source>Analyse game</source>
        <translation>Analyse game</translation>
    </message>
    <message>
        <source>Quick: 20,000 nodes a position</source>
        <translation>Quick: 20,000 nodes a position</translation>
    </message>
    <message>
        <source>Normal: 100,000 nodes a position</source>
        <translation>Normal: 100,000 nodes a position</translation>
    </message>
    <message>
        <source>Deep: 500,000 nodes a position</source>
        <translation>Deep: 500,000 nodes a position</translation>
    </message>
    <message>
        <source>There is no move to analyse yet.</source>
        <translation>There is no move to analyse yet.</translation>
    </message>
    <message>
        <source>How long should the computer look at each position?</source>
        <translation>How long should the computer look at each position?</translation>
    </message>
    <message>
        <source>Analysing the game...</source>
        <translation>Analysing the game...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>move %1 %2 (%3): %4% -&gt; %5%</source>
        <translation>move %1 %2 (%3): %4% -&gt; %5%</translation>
    </message>
    <message>
        <source>, better %1</source>
        <translation>, better %1</translation>
    </message>
    <message>
        <source>its review cannot be read (%1)</source>
        <translation>its review cannot be read (%1)</translation>
    </message>
    <message>
        <source>Analysis(&amp;A)</source>
        <translation>&amp;Analysis</translation>
    </message>
    <message>
        <source>Analysis view	F5</source>
        <translation>Analysis &amp;view	F5</translation>
    </message>
    <message>
        <source>Analyse game...</source>
        <translation>Analyse &amp;game...</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>Game review</source>
        <translation>Game review</translation>
    </message>
    <message>
        <source>Edit position</source>
        <translation>Edit position</translation>
    </message>
    <message>
        <source>This position cannot be played: %1 already has five or more in a row at %2.</source>
        <translation>This position cannot be played: %1 already has five or more in a row at %2.</translation>
    </message>
    <message>
        <source>This position cannot be played: too many White stones (Black %1, White %2). %3</source>
        <translation>This position cannot be played: too many White stones (Black %1, White %2). %3</translation>
    </message>
    <message>
        <source>This position cannot be played: too many Black stones (Black %1, White %2). %3</source>
        <translation>This position cannot be played: too many Black stones (Black %1, White %2). %3</translation>
    </message>
    <message>
        <source>With Black to move, both colours have as many stones.</source>
        <translation>With Black to move, both colours have as many stones.</translation>
    </message>
    <message>
        <source>With White to move, Black has one stone more than White.</source>
        <translation>With White to move, Black has one stone more than White.</translation>
    </message>
    <message>
        <source>editing: Black to move (Space changes); left button Black, right button White, a stone removes</source>
        <translation>editing: Black to move (Space changes); left button Black, right button White, a stone removes</translation>
    </message>
    <message>
        <source>editing: White to move (Space changes); left button Black, right button White, a stone removes</source>
        <translation>editing: White to move (Space changes); left button Black, right button White, a stone removes</translation>
    </message>
    <message>
        <source>Computer vs computer</source>
        <translation>Computer vs computer</translation>
    </message>
    <message>
        <source>Find a win</source>
        <translation>Find a win</translation>
    </message>
    <message>
        <source>looking for a win by fours for %1: %2 nodes (Escape stops)</source>
        <translation>looking for a win by fours for %1: %2 nodes (Escape stops)</translation>
    </message>
    <message>
        <source>looking for a win by fours and threes for %1: %2 nodes (Escape stops)</source>
        <translation>looking for a win by fours and threes for %1: %2 nodes (Escape stops)</translation>
    </message>
    <message>
        <source>%1 to move: none found within the limit (%2 nodes searched).</source>
        <translation>%1 to move: none found within the limit (%2 nodes searched).</translation>
    </message>
    <message>
        <source>%1 wins by fours: %2</source>
        <translation>%1 wins by fours: %2</translation>
    </message>
    <message>
        <source>%1 wins by fours and threes: %2</source>
        <translation>%1 wins by fours and threes: %2</translation>
    </message>
    <message>
        <source>win found: move %1 of %2 shown (Left and Right step, Escape hides)</source>
        <translation>win found: move %1 of %2 shown (Left and Right step, Escape hides)</translation>
    </message>
    <message>
        <source>Computer plays now</source>
        <translation>Computer plays now</translation>
    </message>
    <message>
        <source>Find a win by fours</source>
        <translation>Find a win by fours</translation>
    </message>
    <message>
        <source>Find a win by fours and threes</source>
        <translation>Find a win by fours and threes</translation>
    </message>
</context>
</TS>
